/*
 * Drives the scene frame by frame: it advances the clock, starts new behaviours, runs the fixed
 * steps, then input events, updates, interface drawing, particles, rendering and the end-of-frame
 * work. The behaviour phases of a frame walk one list taken near its start, checking each handle
 * again before use. Exceptions thrown by a behaviour are logged and the frame goes on. Shutdown
 * runs once, telling behaviours to quit before the scene is destroyed.
 */
#include "platform/EngineLoop.h"

#include <chrono>
#include <thread>

#include "platform/Application.h"
#include "platform/EngineConsole.h"
#include "platform/GUI.h"
#include "platform/Input.h"
#include "platform/render/Graphics.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Scene.h"
#include "platform/ui/EventSystem.h"
#include "platform/web/WebRequest.h"

namespace Platform {

namespace {

// Calls `step` on every behaviour of the snapshot that is still live.
template <class F>
void ForEachLive(const std::vector<Handle<Behaviour>>& behaviours, F&& step) {
    for (const auto& h : behaviours) {
        // Looked up anew for every step, since an earlier behaviour in the same pass may have
        // destroyed or disabled this one.
        Behaviour* b = h.get();
        if (!b || !b->isActiveAndEnabled()) continue;
        try {
            step(*b);
        } catch (const std::exception& e) {
            EngineConsole::LogException(e);
        }
    }
}

}  // namespace

EngineLoop::EngineLoop(EngineLoopOptions options) : options_(options) {
    if (options_.simulatedClock) {
        simulated_ = std::make_shared<SimulatedClock>();
        // The simulated clock takes over the current reading before it is installed, so time
        // continues from there instead of jumping.
        simulated_->Set(Time::GetClock().Now());
        Time::SetClock(simulated_);
    } else {
        Time::SetClock(std::make_shared<WallClock>());
    }
    lastNow_ = Time::GetClock().Now();
}

EngineLoop::~EngineLoop() { Shutdown(); }

namespace {

// Shared by the whole process, not owned by one loop.
std::vector<std::function<void()>>& EndOfFrameWaits() {
    static auto* waits = new std::vector<std::function<void()>>();
    return *waits;
}

}  // namespace

void EngineLoop::AtEndOfFrame(std::function<void()> fn) {
    if (fn) EndOfFrameWaits().push_back(std::move(fn));
}

Event<>& EngineLoop::endOfFrame() {
    static Event<>* event = new Event<>();
    return *event;
}

void EngineLoop::Add(std::unique_ptr<Behaviour> behaviour) {
    if (!behaviour) return;
    // Name and keep flag are read first, because the behaviour is moved away in the last line.
    std::string name = behaviour->objectName();
    bool keep = behaviour->dontDestroyOnLoad();
    GameObject* go = GameObject::Create(std::move(name));
    if (keep) Object::DontDestroyOnLoad(go);
    go->Attach(std::move(behaviour), ComponentType::Of<Behaviour>());
}

void EngineLoop::RunFrame() {
    if (shutDown_) return;
    if (simulated_) {
        // BeginFrame has not run yet, so the callback is given the number of the coming frame.
        simulated_->Advance(options_.frameLength ? options_.frameLength(Time::frameCount() + 1) : options_.frameDelta);
    } else if (int fps = Application::targetFrameRate(); fps > 0) {
        // At 50 frames a second the next frame is due 20 ms after the last; if 15 ms have passed,
        // the thread sleeps 5. A late frame does not wait, and a rate of zero or less means no
        // waiting at all.
        double next = lastNow_ + 1.0 / fps;
        double wait = next - Time::GetClock().Now();
        if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
    double now = Time::GetClock().Now();
    float delta = static_cast<float>(now - lastNow_);
    lastNow_ = now;
    Time::BeginFrame(delta);
    // Downloads move on once a frame even when nobody polls them.
    WebRequest::PumpAll();

    // Behaviours added during a frame start at the beginning of the next one.
    auto current = Scene::behaviours();
    ForEachLive(current, [](Behaviour& b) {
        if (b.started_) return;
        // Marked before the call, so a Start that throws is not run again. A behaviour inactive
        // now is skipped and starts in the first frame that finds it active.
        b.started_ = true;
        b.Start();
    });

    fixedAccumulator_ += Time::deltaTime();
    const double step = Time::fixedDeltaTime();
    // With a step of 0.02 and a delta of 0.05, two steps run and 0.01 is carried to the next
    // frame. The time scale is read again on each turn, so a step that sets it to zero stops the
    // rest.
    while (Time::timeScale() > 0 && fixedAccumulator_ >= step) {
        fixedAccumulator_ -= step;
        Time::SetInFixedStep(true);
        ForEachLive(current, [](Behaviour& b) {
            if (b.started_) b.FixedUpdate();
        });
        Time::SetInFixedStep(false);
    }
    // The interface's pointer events come before the updates, as the engine's event system runs.
    try {
        EventSystem::ProcessInput();
    } catch (const std::exception& e) {
        EngineConsole::LogException(e);
    }
    ForEachLive(current, [](Behaviour& b) {
        // A behaviour enabled after the start pass is live but not started, so it waits for the
        // next frame.
        if (b.started_) b.Update();
    });
    ForEachLive(current, [](Behaviour& b) {
        if (b.started_) b.LateUpdate();
    });
    GUI::BeginPass();
    ForEachLive(current, [](Behaviour& b) {
        if (b.started_) b.OnGUI();
    });
    GUI::EndPass();
    ParticleSystem::AdvanceAll(Time::deltaTime());
    Graphics::RenderCameras();
    endOfFrame().Raise();
    // Waits queued while these run belong to the next frame.
    std::vector<std::function<void()>> waits;
    // Swapping also means a callback that queues another wait cannot disturb the list being
    // walked.
    waits.swap(EndOfFrameWaits());
    for (auto& fn : waits) {
        try {
            fn();
        } catch (const std::exception& e) {
            EngineConsole::LogException(e);
        }
    }
    Scene::EndOfFrame();
    Input::EndFrame();
}

int EngineLoop::Run(int maxFrames) {
    int frames = 0;
    // The flags are tested between frames, so a frame that asks to quit still completes.
    while (frames < maxFrames && !shutDown_ && !Application::quitRequested()) {
        RunFrame();
        ++frames;
    }
    if (Application::quitRequested()) Shutdown();
    return frames;
}

void EngineLoop::SetFocus(bool focus) {
    ForEachLive(Scene::behaviours(), [focus](Behaviour& b) { b.OnApplicationFocus(focus); });
}

void EngineLoop::SetPause(bool pause) {
    ForEachLive(Scene::behaviours(), [pause](Behaviour& b) { b.OnApplicationPause(pause); });
}

void EngineLoop::Shutdown() {
    if (shutDown_) return;
    // Set first, so an OnApplicationQuit that calls Shutdown or RunFrame returns at once.
    shutDown_ = true;
    ForEachLive(Scene::behaviours(), [](Behaviour& b) { b.OnApplicationQuit(); });
    Scene::DestroyAll();
}

}  // namespace Platform
