#pragma once
// The engine's clocks and frame timing. Real time comes from an injectable clock, so tests
// and headless runs can drive it; the frame loop writes the frame values.
#include <memory>

namespace Platform {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds of real time since application start.
    virtual double Now() const = 0;
};

// Real time that moves only when told to.
class SimulatedClock : public Clock {
public:
    double Now() const override { return now_; }
    void Set(double seconds) { now_ = seconds; }
    void Advance(double seconds) { now_ += seconds; }

private:
    double now_ = 0;
};

// Real time from the monotonic system clock, counted from the clock's creation.
class WallClock : public Clock {
public:
    WallClock();
    double Now() const override;

private:
    double start_;
};

class Time {
public:
    // Real time since start-up, unaffected by time scale and pause.
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    // Count of frames begun so far; 0 before the first frame.
    static int frameCount();
    // Scaled frame delta; inside a physics step, the physics step length.
    static float deltaTime();
    // Real seconds since the previous frame; not bounded by maximumDeltaTime.
    static float unscaledDeltaTime();
    // Scaled game time since start-up.
    static float time();
    static float unscaledTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float step);
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float maxDelta);
    static bool inFixedTimeStep();

    static void SetClock(std::shared_ptr<Clock> clock);
    static Clock& GetClock();

    // Back to the start-up state with a fresh simulated clock.
    static void ResetForTests();

private:
    friend class EngineLoop;
    static void BeginFrame(float unscaledDelta);
    static void SetInFixedStep(bool inFixed);
};

}  // namespace Platform
