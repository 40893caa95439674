#pragma once
// The frame budget: work spread over frames asks IsTimeout(0.1) before each unit of work.
#include <vector>

#include "platform/Disposable.h"

namespace VantorEngine {

class ITickable : public Platform::IDisposable {
public:
    virtual void Tick(float deltaTime) = 0;
};

class TickTools {
public:
    // True once more than `timeout` seconds of real time have passed since this frame's
    // engine-layer tick began; false before the first tick.
    static bool IsTimeout(float timeout);

    static void Tick(float deltaTime);
    static void AttachTick(ITickable* tickable);
    static void DetachTick(ITickable* tickable);

    static float FrameStartTime();
    static void ResetForTests();
};

}  // namespace VantorEngine
