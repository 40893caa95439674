#pragma once
// The one scene: its root objects in order, the end-of-frame work and a reset for tests.
#include <vector>

#include "platform/scene/GameObject.h"

namespace Platform {

class Behaviour;
class Collider;

class Scene {
public:
    // Root transforms in order.
    static std::vector<Transform*> roots();
    // Live scene objects and components (transforms included).
    static int objectCount();

    // Behaviours and colliders in the order they were added (live ones only).
    static std::vector<Handle<Behaviour>> behaviours();
    static std::vector<Handle<Collider>> colliders();

    // Runs the destroys requested during the frame; the frame loop calls it last in a frame.
    static void EndOfFrame();
    // How many ends of frame have run; asynchronous loads count frames by it.
    static long long endOfFrameCount();
    // Destroys every object now, with their disable and destroy callbacks (application quit).
    static void DestroyAll();
    // Frees every object without callbacks; handles to them read as missing afterwards.
    // Instance ids keep counting, so ids stay unique across tests.
    static void ResetForTests();
};

}  // namespace Platform
