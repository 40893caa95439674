/*
 * Models the timing of particle systems without tracking single particles: a start delay, then an
 * emission clock, then the life left to the last particles. OnEnable and OnDisable maintain a
 * shared list of live systems, which AdvanceAll steps through. The playback calls use ForEach to
 * reach either one system or the hierarchy below its object, and Advance stops a non-looping
 * system once its remaining life runs out. A stopped system still counts as alive while lifeLeft_
 * is above zero.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "RenderMessages.h"
#include "platform/EngineConsole.h"
#include "platform/Format.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"

namespace Platform {

namespace {

// Systems whose objects are live, in the order they became live.
std::vector<ParticleSystem*>& Live() {
    // Never deleted, so a destructor that runs at program exit can still remove its system from
    // the list.
    static auto* live = new std::vector<ParticleSystem*>();
    return *live;
}

}  // namespace

float MinMaxCurve::Max() const {
    switch (mode) {
        case ParticleSystemCurveMode::TwoConstants:
        // The larger bound gives the longest possible life: bounds of 2 and 5 give 5.
        case ParticleSystemCurveMode::TwoCurves: return std::max(constantMin, constantMax);
        case ParticleSystemCurveMode::Constant:
        case ParticleSystemCurveMode::Curve: break;
    }
    return constant;
}

// listed_ is not copied. The copy's address is not in Live(), and a flag taken over as true would
// make OnEnable skip adding it.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Component(other),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      startDelayMultiplier(other.startDelayMultiplier),
      startLifetime(other.startLifetime),
      simulationSpeed(other.simulationSpeed),
      duration_(other.duration_),
      time_(other.time_),
      delayLeft_(other.delayLeft_),
      lifeLeft_(other.lifeLeft_),
      emitting_(other.emitting_),
      state_(other.state_) {}

ParticleSystem::~ParticleSystem() {
    // Without this, AdvanceAll would follow a dangling pointer.
    if (listed_) std::erase(Live(), this);
}

template <class F>
void ParticleSystem::ForEach(bool withChildren, F&& f) {
    if (!withChildren || !gameObject()) {
        f(*this);
        return;
    }
    for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) f(*p);
}

bool ParticleSystem::SetDuration(float duration) {
    if (!isStopped()) {
        EngineConsole::LogError(Format(RenderMessages::DurationWhilePlaying, name()));
        return false;
    }
    // The negated form also rejects NaN. Advance relies on a positive duration when it takes the
    // loop remainder.
    if (!(duration > 0)) {
        EngineConsole::LogError(Format(RenderMessages::BadDuration, name(), duration));
        return false;
    }
    duration_ = duration;
    // Keeps time_ within the new, possibly shorter, duration.
    time_ = std::min(time_, duration_);
    return true;
}

void ParticleSystem::SetTime(float time) {
    time_ = std::clamp(time, 0.0f, duration_);
    // Setting a time skips whatever start delay was left.
    delayLeft_ = 0;
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    auto alive = [](const ParticleSystem& p) { return p.state_ != State::Stopped || p.lifeLeft_ > 0; };
    if (!withChildren || !gameObject()) return alive(*this);
    for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
        if (alive(*p)) return true;
    return false;
}

void ParticleSystem::Restart() {
    time_ = 0;
    delayLeft_ = std::max(0.0f, startDelayMultiplier);
    lifeLeft_ = 0;
    emitting_ = true;
    state_ = State::Playing;
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) {
        // A paused system resumes where it was and a stopped one starts over; one already playing
        // is left alone, so repeated calls do not rewind it.
        if (p.state_ == State::Paused) p.state_ = State::Playing;
        else if (p.state_ == State::Stopped) p.Restart();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) {
        if (p.state_ != State::Stopped) p.state_ = State::Paused;
    });
}

void ParticleSystem::StopEmittingNow() {
    // Only a system still emitting gets a full life. If emission had already ended, lifeLeft_ is
    // counting down and must not be refilled.
    if (emitting_) lifeLeft_ = startLifetime.Max();
    emitting_ = false;
    state_ = State::Stopped;
    time_ = 0;
    delayLeft_ = 0;
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForEach(withChildren, [behavior](ParticleSystem& p) {
        if (p.state_ != State::Stopped) p.StopEmittingNow();
        // Has to follow StopEmittingNow, which may just have set lifeLeft_.
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) p.lifeLeft_ = 0;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) {
        if (p.state_ == State::Stopped) p.lifeLeft_ = 0;
    });
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart, bool) {
    ForEach(withChildren, [t, restart](ParticleSystem& p) {
        if (restart || p.state_ == State::Stopped) p.Restart();
        // Advance ignores paused systems, so the state is switched to Playing for this one step.
        // Afterwards the system is paused again, unless the step brought it to its end and it is
        // Stopped.
        p.state_ = State::Playing;
        p.Advance(t);
        if (p.state_ == State::Playing) p.state_ = State::Paused;
    });
}

void ParticleSystem::Advance(float deltaTime) {
    float step = deltaTime * simulationSpeed;
    if (!(step > 0)) return;
    if (state_ == State::Paused) return;
    if (state_ == State::Stopped) {
        lifeLeft_ = std::max(0.0f, lifeLeft_ - step);
        return;
    }
    // Whatever the delay does not use carries on into emission: a delay of 0.5 and a step of 0.8
    // leave 0.3.
    if (delayLeft_ > 0) {
        float used = std::min(delayLeft_, step);
        delayLeft_ -= used;
        step -= used;
        if (step <= 0) return;
    }
    if (emitting_) {
        time_ += step;
        if (time_ < duration_) return;
        if (loop) {
            // The remainder copes with steps longer than a whole cycle: time 12 with duration 5
            // continues at 2.
            time_ = std::fmod(time_, duration_);
            return;
        }
        // The overshoot counts against the remaining life: with duration 5 and time 5.5, the last
        // particles have already aged 0.5.
        step = time_ - duration_;
        time_ = duration_;
        emitting_ = false;
        lifeLeft_ = startLifetime.Max();
    }
    lifeLeft_ -= step;
    if (lifeLeft_ <= 0) {
        lifeLeft_ = 0;
        time_ = 0;
        state_ = State::Stopped;
    }
}

void ParticleSystem::OnEnable() {
    if (!listed_) {
        Live().push_back(this);
        listed_ = true;
    }
    if (playOnAwake) Restart();
}

void ParticleSystem::OnDisable() {
    if (listed_) {
        std::erase(Live(), this);
        listed_ = false;
    }
    // Disabling drops the remaining life too, so after enabling again the system stays stopped
    // until Play, unless playOnAwake restarts it.
    state_ = State::Stopped;
    emitting_ = false;
    time_ = 0;
    delayLeft_ = 0;
    lifeLeft_ = 0;
}

void ParticleSystem::AdvanceAll(float deltaTime) {
    // Advancing calls out to nobody, so the list cannot change under the loop.
    for (ParticleSystem* p : Live()) p->Advance(deltaTime);
}

ParticleSystemRenderer* ParticleSystem::renderer() const { return GetComponent<ParticleSystemRenderer>(); }

}  // namespace Platform
