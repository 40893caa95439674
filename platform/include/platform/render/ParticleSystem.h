#pragma once
// A particle emitter as timed state: whether it plays, emits or is paused, its playing time
// and how long its last particles live on. No particle exists; nothing is drawn.
//
// A playing system advances with the frame loop (scaled time × simulationSpeed). It waits out
// its start delay, then emits for `duration` seconds (wrapping round when it loops); once it
// stops emitting, its particles live on for the longest start lifetime, and then it is
// stopped with its time back at 0. Activating its object restarts a play-on-awake system at
// time 0; deactivating stops and clears it.
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace Platform {

class ParticleSystemRenderer;

enum class ParticleSystemCurveMode { Constant = 0, Curve = 1, TwoCurves = 2, TwoConstants = 3 };
enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };

// A value given as one constant or as a random value between two constants.
struct MinMaxCurve {
    ParticleSystemCurveMode mode = ParticleSystemCurveMode::Constant;
    float constant = 5.0f;
    float constantMin = 0.0f;
    float constantMax = 5.0f;
    // The largest value it may take.
    float Max() const;
};

class ParticleSystem : public Component {
public:
    ParticleSystem() = default;
    // Settings and state are copied; a copy advances only once its own object is live.
    ParticleSystem(const ParticleSystem& other);
    ~ParticleSystem() override;

    // The renderer on the system's object; null when it has none.
    ParticleSystemRenderer* renderer() const;

    bool loop = true;
    bool playOnAwake = true;
    // The start delay in seconds (the multiplier of a constant delay of 1).
    float startDelayMultiplier = 0.0f;
    MinMaxCurve startLifetime;
    float simulationSpeed = 1.0f;

    float duration() const { return duration_; }
    // Only a stopped system takes a new duration (it must be positive); otherwise one error
    // line and false, the duration unchanged.
    bool SetDuration(float duration);

    // Seconds into the emission cycle.
    float time() const { return time_; }
    // Clamped into [0, duration]; the start delay counts as passed.
    void SetTime(float time);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isEmitting() const { return state_ != State::Stopped && emitting_; }
    // Stopped and no particle left.
    bool isStopped() const { return state_ == State::Stopped && lifeLeft_ <= 0; }
    // Emitting or with particles living on.
    bool IsAlive(bool withChildren = true) const;

    // Each with children: on this system and every system below its object.
    void Play(bool withChildren = true);
    void Pause(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    // Advances by `t` seconds at once (from time 0 when `restart`) and leaves the system
    // paused there, as the engine does; the step size does not change the result here.
    void Simulate(float t, bool withChildren = true, bool restart = true, bool fixedTimeStep = true);

    void OnEnable() override;
    void OnDisable() override;

    // The frame loop's step of every live system.
    static void AdvanceAll(float deltaTime);

private:
    enum class State { Stopped, Playing, Paused };
    template <class F>
    void ForEach(bool withChildren, F&& f);
    void Restart();
    void Advance(float deltaTime);
    void StopEmittingNow();

    float duration_ = 5.0f;
    float time_ = 0.0f;
    float delayLeft_ = 0.0f;
    float lifeLeft_ = 0.0f;
    bool emitting_ = false;
    State state_ = State::Stopped;
    bool listed_ = false;
};

}  // namespace Platform
