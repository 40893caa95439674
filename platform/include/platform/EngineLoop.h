#pragma once
// The frame driver. Drives every live behaviour of the scene in engine order: Awake when added
// (by the scene), Start before their first frame, then per frame: fixed steps from accumulated
// scaled time (none at time scale 0), Update, LateUpdate, and the end-of-frame work (deferred
// destroys, input edges). A failure thrown by one behaviour's callback is logged and the frame
// goes on with the next behaviour.
#include <functional>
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
    // Test support: when set, the simulated clock advances by what it gives for the frame about
    // to begin (numbered from 1) instead of frameDelta.
    std::function<double(int frame)> frameLength = {};
};

class EngineLoop {
public:
    explicit EngineLoop(EngineLoopOptions options = {});
    ~EngineLoop();
    EngineLoop(const EngineLoop&) = delete;
    EngineLoop& operator=(const EngineLoop&) = delete;

    // Adds a behaviour on a new scene object of the given name; its Awake runs at once.
    template <class T, class... A>
    T& Create(std::string objectName, A&&... args) {
        GameObject* go = GameObject::Create(std::move(objectName));
        return *go->AddComponent<T>(std::forward<A>(args)...);
    }
    // The same for a constructed behaviour, on a new object named after its objectName().
    void Add(std::unique_ptr<Behaviour> behaviour);

    // Runs one frame.
    void RunFrame();
    // Runs frames until maxFrames have run or a quit was requested; a quit request then runs
    // the quit and destroy callbacks. Returns the number of frames run.
    int Run(int maxFrames);

    void SetFocus(bool focus);
    void SetPause(bool pause);
    // Quit callbacks on every behaviour, then every scene object destroyed; once.
    void Shutdown();
    bool isShutDown() const { return shutDown_; }

    // The loop's clock when it runs simulated, else null.
    SimulatedClock* simulatedClock() const { return simulated_.get(); }

    // Work the engine does at the end of every frame (deferred destroys).
    static Event<>& endOfFrame();
    // Runs `fn` once at the end of the current frame, after the end-of-frame work above (a
    // routine's wait for the end of the frame). A failure is logged.
    static void AtEndOfFrame(std::function<void()> fn);

private:
    EngineLoopOptions options_;
    std::shared_ptr<SimulatedClock> simulated_;
    double lastNow_ = 0;
    double fixedAccumulator_ = 0;
    bool shutDown_ = false;
};

}  // namespace Platform
