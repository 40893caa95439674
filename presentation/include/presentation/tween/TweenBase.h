#pragma once
// The tween base: a component that moves a factor from 0 to 1 over `duration` seconds after
// `delay`, eases it and hands it to OnUpdate each frame. `Once` ends with Sample(1, true),
// runs the finished callbacks once and disables the component; `Loop` wraps; `PingPong` turns
// at each end.
#include <memory>
#include <vector>

#include "platform/AnimationCurve.h"
#include "platform/Behaviour.h"
#include "platform/Event.h"
#include "platform/scene/GameObject.h"

namespace Tween {

enum class Method { Linear = 0, EaseIn = 1, EaseOut = 2, EaseInOut = 3, BounceIn = 4, BounceOut = 5 };
enum class Style { Once = 0, Loop = 1, PingPong = 2 };

// The easing of a factor (clamped to 0 .. 1) by `method`; `steeper` sharpens the three sine
// curves on the eased value.
float Ease(Method method, float factor, bool steeper);

// The curve from (0, 0) to (1, 1) that a new tween starts with.
std::shared_ptr<Platform::AnimationCurve> DefaultCurve();

class TweenBase : public Platform::Behaviour {
public:
    using Callback = Platform::Delegate<void()>;

    TweenBase();
    // Settings are copied; finished callbacks and the run state are not.
    TweenBase(const TweenBase& other);

    Method method = Method::Linear;
    Style style = Style::Once;
    // Applied to the eased factor; none passes it unchanged.
    std::shared_ptr<Platform::AnimationCurve> animationCurve;
    // Runs on unscaled time.
    bool ignoreTimeScale = true;
    float delay = 0;
    float duration = 1;
    bool steeperCurves = false;
    int tweenGroup = 0;

    float tweenFactor() const { return factor_; }
    void SetTweenFactor(float factor);
    // +1 moving towards 1, -1 towards 0.
    float direction() const { return amountPerDelta() < 0 ? -1.0f : 1.0f; }

    // Eases the factor and calls OnUpdate.
    virtual void Sample(float factor, bool isFinished);
    virtual void OnUpdate(float factor, bool isFinished) = 0;
    virtual void SetStartToCurrentValue() {}
    virtual void SetEndToCurrentValue() {}
    // Plays towards 1 (forward) or 0, enabling the component.
    virtual void Play(bool forward);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    // Back to the start of the direction it plays in; the delay counts again.
    void ResetToBeginning();

    void AddOnFinished(const Callback& callback);
    void RemoveOnFinished(const Callback& callback);
    void SetOnFinished(const Callback& callback);
    // The finished callbacks, in the order added.
    size_t onFinishedCount() const { return onFinished_.Count(); }

    // Takes the tween of type T on `go`, or adds one, and restarts it: not started, factor 0,
    // the duration and delay, style Once, the default curve, no finished callbacks, enabled.
    template <class T>
    static T* Begin(Platform::GameObject* go, float duration, float delay = 0);

    void OnEnable() override;
    void Update() override { Step(); }

protected:
    // One frame's step of the factor; a second call in the same frame does nothing.
    void Step();

private:
    float amountPerDelta() const;
    float Now() const;

    float factor_ = 0;
    float amount_ = 1;
    int lastFrame_ = -1;
    bool started_ = false;
    float startTime_ = 0;
    Platform::Event<> onFinished_;
};

template <class T>
T* TweenBase::Begin(Platform::GameObject* go, float duration, float delay) {
    if (!go) return nullptr;
    T* t = go->GetComponent<T>();
    if (!t) t = go->AddComponent<T>();
    if (!t) return nullptr;
    t->started_ = false;
    t->factor_ = 0;
    t->duration = duration;
    t->lastFrame_ = -1;
    t->amount_ = 1;
    t->delay = delay;
    t->style = Style::Once;
    t->animationCurve = DefaultCurve();
    t->onFinished_.Clear();
    t->SetEnabled(true);
    // The delay counts from now.
    t->started_ = true;
    t->startTime_ = t->Now() + delay;
    return t;
}

}  // namespace Tween
