/*
 * Keeps the game's time values in one shared state that BeginFrame moves on with each call. The
 * frame's deltas and totals hold still until the next BeginFrame, whereas the realtime queries ask
 * the installed clock each time. Game time is capped and scaled; unscaled time is neither.
 */
#include "platform/Time.h"

#include <algorithm>
#include <chrono>

namespace Platform {

namespace {

struct TimeState {
    std::shared_ptr<Clock> clock = std::make_shared<SimulatedClock>();
    int frameCount = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    // Totals are summed as double, since small frame steps would be lost in a large float total;
    // the float getters narrow them on return.
    double time = 0;
    double unscaledTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    bool inFixedStep = false;
};

TimeState& State() {
    static TimeState* state = new TimeState();
    return *state;
}

double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

WallClock::WallClock() : start_(SteadySeconds()) {}
double WallClock::Now() const { return SteadySeconds() - start_; }

float Time::realtimeSinceStartup() { return static_cast<float>(State().clock->Now()); }
double Time::realtimeSinceStartupAsDouble() { return State().clock->Now(); }
int Time::frameCount() { return State().frameCount; }
// Code run inside a fixed step sees the fixed step as its delta; time() does not change with the
// flag.
float Time::deltaTime() { return State().inFixedStep ? State().fixedDeltaTime : State().deltaTime; }
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(State().time); }
float Time::unscaledTime() { return static_cast<float>(State().unscaledTime); }
float Time::timeScale() { return State().timeScale; }
void Time::SetTimeScale(float scale) { State().timeScale = scale < 0 ? 0 : scale; }
float Time::fixedDeltaTime() { return State().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float step) {
    if (step > 0) State().fixedDeltaTime = step;
}
float Time::maximumDeltaTime() { return State().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float maxDelta) {
    if (maxDelta > 0) State().maximumDeltaTime = maxDelta;
}
bool Time::inFixedTimeStep() { return State().inFixedStep; }

void Time::SetClock(std::shared_ptr<Clock> clock) {
    // Null is ignored, so GetClock has a clock to dereference.
    if (clock) State().clock = std::move(clock);
}
Clock& Time::GetClock() { return *State().clock; }

void Time::ResetForTests() { State() = TimeState(); }

void Time::BeginFrame(float unscaledDelta) {
    TimeState& s = State();
    ++s.frameCount;
    if (unscaledDelta < 0) unscaledDelta = 0;
    // The cap bounds game time only; unscaled time stays the real time between frames.
    s.unscaledDeltaTime = unscaledDelta;
    s.unscaledTime += unscaledDelta;
    // Capped first, then scaled: a 0.5 second frame at scale 2 with the default cap adds about
    // 0.667 to game time and 0.5 to unscaled time.
    s.deltaTime = std::min(unscaledDelta, s.maximumDeltaTime) * s.timeScale;
    s.time += s.deltaTime;
}

void Time::SetInFixedStep(bool inFixed) { State().inFixedStep = inFixed; }

}  // namespace Platform
