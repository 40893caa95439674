#pragma once
// The root of the engine layer: started first, ticked first each frame, released last.
#include <functional>

#include "engine/Singleton.h"

namespace VantorEngine {

// Services of higher layers that the engine root calls. The entry object installs them before
// the root starts, so the engine library depends on nothing above it.
struct EngineHooks {
    // Fixes the resource base paths and loads the resource mappings.
    static std::function<void()> InitBaseUrl;
    // Ticks every registered touch-gesture recogniser.
    static std::function<void()> TickGestures;
};

class VantorMain : public Singleton<VantorMain> {
public:
    bool IsInited() const { return isInited_; }

    void Init();
    void Release();
    void Tick(float deltaTime);
    void LateTick(float deltaTime) {}
    void FixedTick(float deltaTime) {}

    void ResetForTests() { isInited_ = false; }

private:
    friend class Singleton<VantorMain>;
    VantorMain() = default;
    bool isInited_ = false;
};

class VantorEngineMain {
public:
    // Tickables, then resumable routines, then the main-thread queue.
    static void Tick(float deltaTime);
};

}  // namespace VantorEngine
