#pragma once
// The game's own scene objects: the main directional light.
#include "platform/scene/Light.h"

namespace Client::GameScene {

// The light on the scene object named "Directional Light" (added when it has none), or on a
// new scene object when there is no such object.
Platform::Light* FindOrCreateMainLight();
// Destroys the light's scene object at once; a missing light is ignored.
void DestroyMainLight(Platform::Light* light);
// Puts the light back to the game config's default light; without that config nothing changes.
void ResetMainLight(Platform::Light* light);

}  // namespace Client::GameScene
