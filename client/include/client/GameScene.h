#pragma once
// The game's own scene objects: the main directional light, and the main and interface
// cameras of the first scene.
#include "platform/scene/Light.h"

namespace Client::GameScene {

// The first scene's interface camera: a scene object "UICamera" with a camera, made when
// there is none, so the launcher's window has a camera to render with.
void EnsureUICamera();
// The first scene's main camera: a scene object "Main Camera" with the camera marked main,
// made when no live camera is marked so; the camera rig binds it.
void EnsureMainCamera();

// The light on the scene object named "Directional Light" (added when it has none), or on a
// new scene object when there is no such object.
Platform::Light* FindOrCreateMainLight();
// Destroys the light's scene object at once; a missing light is ignored.
void DestroyMainLight(Platform::Light* light);
// Puts the light back to the game config's default light; without that config nothing changes.
void ResetMainLight(Platform::Light* light);

}  // namespace Client::GameScene
