/*
 * Drives a tween's clock and shaping. Step, which acts at most once per frame, moves factor_ by
 * the time passed, then Sample eases it, runs it through the animation curve and hands the result
 * to OnUpdate. The sign of amount_ is the direction of play; Play sets it and steps at once, and a
 * Once tween that reaches its end samples a last time, disables itself and raises its finish
 * callbacks.
 */
#include "presentation/tween/TweenBase.h"

#include <cmath>

#include "platform/Time.h"
#include "platform/math/Mathf.h"

namespace Tween {

namespace {

constexpr float kPi = 3.14159265358979f;

float Bounce(float v) {
    // The first arc's constant is 7.5685 (not 7.5625) in the curves scripts were made with.
    if (v < 0.363636f) return 7.5685f * v * v;
    if (v < 0.727272f) {
        v -= 0.545454f;
        return 7.5625f * v * v + 0.75f;
    }
    if (v < 0.90909f) {
        v -= 0.818181f;
        return 7.5625f * v * v + 0.9375f;
    }
    v -= 0.9545454f;
    return 7.5625f * v * v + 0.984375f;
}

}  // namespace

// Clamping comes first, so a factor outside 0 to 1 eases like the nearer end. The steeper flag
// acts on the three sine eases alone: EaseIn at 0.5 gives 1 - sin(45 degrees) = 0.293, which
// steeper squares to 0.086.
float Ease(Method method, float factor, bool steeper) {
    float a = Platform::Mathf::Clamp01(factor);
    switch (method) {
        case Method::Linear: break;
        case Method::EaseIn:
            a = 1 - std::sin((1 - a) * 0.5f * kPi);
            if (steeper) a *= a;
            break;
        case Method::EaseOut:
            a = std::sin(a * 0.5f * kPi);
            if (steeper) a = 1 - (1 - a) * (1 - a);
            break;
        case Method::EaseInOut: {
            a = a - std::sin(2 * kPi * a) / (2 * kPi);
            // Works on the distance from the middle and puts the sign back, so both halves stay
            // symmetric: 0.25 has become 0.091 here and leaves as about 0.017.
            if (steeper) {
                float b = 2 * a - 1;
                const float sign = b < 0 ? -1.0f : 1.0f;
                b = 1 - std::fabs(b);
                a = sign * (1 - b * b) * 0.5f + 0.5f;
            }
            break;
        }
        case Method::BounceIn: a = Bounce(a); break;
        case Method::BounceOut: a = 1 - Bounce(1 - a); break;
    }
    return a;
}

// Slope 1 between the two keys makes this a straight line, so it leaves the eased factor
// unchanged. Every call builds a new curve, so tweens don't share one.
std::shared_ptr<Platform::AnimationCurve> DefaultCurve() {
    return std::make_shared<Platform::AnimationCurve>(
        std::vector<Platform::Keyframe>{Platform::Keyframe(0, 0, 0, 1), Platform::Keyframe(1, 1, 1, 0)});
}

TweenBase::TweenBase() : animationCurve(DefaultCurve()) {}

// The curve is cloned, so editing the copy's curve leaves the source alone. Direction, start time
// and finish callbacks are not copied.
TweenBase::TweenBase(const TweenBase& other)
    : Behaviour(other),
      method(other.method),
      style(other.style),
      animationCurve(other.animationCurve ? std::make_shared<Platform::AnimationCurve>(*other.animationCurve) : nullptr),
      ignoreTimeScale(other.ignoreTimeScale),
      delay(other.delay),
      duration(other.duration),
      steeperCurves(other.steeperCurves),
      tweenGroup(other.tweenGroup),
      factor_(other.factor_) {}

float TweenBase::Now() const { return ignoreTimeScale ? Platform::Time::unscaledTime() : Platform::Time::time(); }

// Signed change of the factor per second: a duration of 0.5 gives 2, or -2 in reverse.
float TweenBase::amountPerDelta() const {
    if (duration == 0) return amount_ < 0 ? -1000.0f : 1000.0f;
    return (amount_ < 0 ? -1.0f : 1.0f) * std::fabs(1 / duration);
}

void TweenBase::SetTweenFactor(float factor) { factor_ = Platform::Mathf::Clamp01(factor); }

void TweenBase::Sample(float factor, bool isFinished) {
    const float eased = Ease(method, factor, steeperCurves);
    OnUpdate(animationCurve ? animationCurve->Evaluate(eased) : eased, isFinished);
}

void TweenBase::Play(bool forward) {
    amount_ = forward ? 1.0f : -1.0f;
    SetEnabled(true);
    // Lets the Step below run even if the tween has already stepped this frame. factor_ is left
    // alone, so play goes on from where it stands.
    lastFrame_ = -1;
    Step();
}

// Clearing started_ makes the delay count again; a reversed tween begins at 1.
void TweenBase::ResetToBeginning() {
    started_ = false;
    factor_ = amount_ < 0 ? 1.0f : 0.0f;
    Sample(factor_, false);
}

void TweenBase::AddOnFinished(const Callback& callback) { onFinished_.Add(callback); }
void TweenBase::RemoveOnFinished(const Callback& callback) { onFinished_.Remove(callback); }

void TweenBase::SetOnFinished(const Callback& callback) {
    onFinished_.Clear();
    onFinished_.Add(callback);
}

void TweenBase::OnEnable() {
    if (!started_) {
        started_ = true;
        startTime_ = Now() + delay;
    }
}

void TweenBase::Step() {
    if (lastFrame_ == Platform::Time::frameCount()) return;
    lastFrame_ = Platform::Time::frameCount();
    const float now = Now();
    if (!started_) {
        started_ = true;
        startTime_ = now + delay;
    }
    if (now < startTime_) return;
    const float delta = ignoreTimeScale ? Platform::Time::unscaledDeltaTime() : Platform::Time::deltaTime();
    // Only the part of the frame after the delay counts.
    const float step = std::fmin(delta, now - startTime_);
    factor_ += amountPerDelta() * step;
    if (style == Style::Loop) {
        if (factor_ >= 1) factor_ -= std::floor(factor_);
    } else if (style == Style::PingPong) {
        if (factor_ >= 1) {
            // Reflects the overshoot: 1.25 becomes 0.75, now moving backwards.
            factor_ = 1 - (factor_ - std::floor(factor_));
            amount_ = -amount_;
        } else if (factor_ <= 0 && amount_ < 0) {
            factor_ = -factor_;
            factor_ -= std::floor(factor_);
            amount_ = -amount_;
        }
    }
    const bool ended = style == Style::Once && (duration == 0 || (amount_ > 0 ? factor_ >= 1 : factor_ <= 0));
    if (!ended) {
        Sample(factor_, false);
        return;
    }
    factor_ = Platform::Mathf::Clamp01(factor_);
    Sample(factor_, true);
    // Disabled before the callbacks run, so one that calls Play again leaves the tween enabled.
    SetEnabled(false);
    onFinished_.Raise();
}

}  // namespace Tween
