#pragma once
// The frame driver. Calls behaviours in engine order: Awake when added, Start before their
// first frame, then per frame: fixed steps from accumulated scaled time (none at time scale
// 0), Update, LateUpdate, and the end-of-frame work (deferred destroys).
#include <memory>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Event.h"
#include "platform/Time.h"

namespace Platform {

struct EngineLoopOptions {
    // A simulated clock advances by frameDelta each frame; otherwise the wall clock runs.
    bool simulatedClock = true;
    float frameDelta = 1.0f / 60.0f;
};

class EngineLoop {
public:
    explicit EngineLoop(EngineLoopOptions options = {});
    ~EngineLoop();
    EngineLoop(const EngineLoop&) = delete;
    EngineLoop& operator=(const EngineLoop&) = delete;

    // Adds a behaviour on a scene object of the given name and calls its Awake.
    template <class T, class... A>
    T& Create(std::string objectName, A&&... args) {
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *owned;
        owned->SetObjectName(std::move(objectName));
        Add(std::move(owned));
        return ref;
    }
    void Add(std::unique_ptr<Behaviour> behaviour);

    // Runs one frame.
    void RunFrame();
    // Runs frames until maxFrames have run or a quit was requested; a quit request then runs
    // the quit and destroy callbacks. Returns the number of frames run.
    int Run(int maxFrames);

    void SetFocus(bool focus);
    void SetPause(bool pause);
    // Quit then destroy callbacks on every behaviour, once.
    void Shutdown();
    bool isShutDown() const { return shutDown_; }

    // The loop's clock when it runs simulated, else null.
    SimulatedClock* simulatedClock() const { return simulated_.get(); }

    // Work the engine does at the end of every frame (deferred destroys).
    static Event<>& endOfFrame();

private:
    EngineLoopOptions options_;
    std::shared_ptr<SimulatedClock> simulated_;
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
    std::vector<Behaviour*> notStarted_;
    double lastNow_ = 0;
    double fixedAccumulator_ = 0;
    bool shutDown_ = false;
};

}  // namespace Platform
