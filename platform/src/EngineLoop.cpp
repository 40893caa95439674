#include "platform/EngineLoop.h"

#include <chrono>
#include <thread>

#include "platform/Application.h"

namespace Platform {

EngineLoop::EngineLoop(EngineLoopOptions options) : options_(options) {
    if (options_.simulatedClock) {
        simulated_ = std::make_shared<SimulatedClock>();
        simulated_->Set(Time::GetClock().Now());
        Time::SetClock(simulated_);
    } else {
        Time::SetClock(std::make_shared<WallClock>());
    }
    lastNow_ = Time::GetClock().Now();
}

EngineLoop::~EngineLoop() { Shutdown(); }

Event<>& EngineLoop::endOfFrame() {
    static Event<>* event = new Event<>();
    return *event;
}

void EngineLoop::Add(std::unique_ptr<Behaviour> behaviour) {
    Behaviour* raw = behaviour.get();
    behaviours_.push_back(std::move(behaviour));
    notStarted_.push_back(raw);
    raw->Awake();
}

void EngineLoop::RunFrame() {
    if (shutDown_) return;
    if (simulated_) {
        simulated_->Advance(options_.frameDelta);
    } else if (int fps = Application::targetFrameRate(); fps > 0) {
        double next = lastNow_ + 1.0 / fps;
        double wait = next - Time::GetClock().Now();
        if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
    double now = Time::GetClock().Now();
    float delta = static_cast<float>(now - lastNow_);
    lastNow_ = now;
    Time::BeginFrame(delta);

    // Behaviours added during a frame start at the beginning of the next one.
    auto starting = std::move(notStarted_);
    notStarted_.clear();
    for (Behaviour* b : starting) b->Start();

    // Copies guard against behaviours added during a callback.
    std::vector<Behaviour*> current;
    current.reserve(behaviours_.size());
    for (auto& b : behaviours_) current.push_back(b.get());

    fixedAccumulator_ += Time::deltaTime();
    const double step = Time::fixedDeltaTime();
    while (Time::timeScale() > 0 && fixedAccumulator_ >= step) {
        fixedAccumulator_ -= step;
        Time::SetInFixedStep(true);
        for (Behaviour* b : current) b->FixedUpdate();
        Time::SetInFixedStep(false);
    }
    for (Behaviour* b : current) b->Update();
    for (Behaviour* b : current) b->LateUpdate();
    endOfFrame().Raise();
}

int EngineLoop::Run(int maxFrames) {
    int frames = 0;
    while (frames < maxFrames && !shutDown_ && !Application::quitRequested()) {
        RunFrame();
        ++frames;
    }
    if (Application::quitRequested()) Shutdown();
    return frames;
}

void EngineLoop::SetFocus(bool focus) {
    for (auto& b : behaviours_) b->OnApplicationFocus(focus);
}

void EngineLoop::SetPause(bool pause) {
    for (auto& b : behaviours_) b->OnApplicationPause(pause);
}

void EngineLoop::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    for (auto& b : behaviours_) b->OnApplicationQuit();
    for (auto& b : behaviours_) b->OnDestroy();
    behaviours_.clear();
    notStarted_.clear();
}

}  // namespace Platform
