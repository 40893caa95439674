/*
 * Holds the concrete tweens, each of which turns the shaped factor into a change of one property:
 * active state, existence, fill, number text or position. Most Begin helpers follow one pattern:
 * TweenBase::Begin supplies the component, the present value becomes from, the argument becomes
 * to, and a duration of zero or less is finished on the spot. AxisCurveTween replaces Sample so
 * that x and y can follow curves of their own.
 */
#include "presentation/tween/Tweens.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <string>

#include "platform/math/Mathf.h"
#include "platform/ui/RectTransform.h"

namespace Tween {

using Platform::GameObject;
using Platform::Mathf;
using Platform::Vector3;

namespace {

// Ends a tween begun with no duration at once, as the begin helpers do.
template <class T>
T* EndAtOnceWithoutDuration(T* t, float duration) {
    // Applies the end value through the tween's own Sample, easing and curve included. This path
    // does not raise the finish callbacks, and a negative duration is treated like zero.
    if (t && duration <= 0) {
        t->Sample(1, true);
        t->SetEnabled(false);
    }
    return t;
}

// A decimal integer with optional blanks around it and a sign; false for anything else.
bool ParseInt(const std::string& text, int& out) {
    size_t i = 0, n = text.size();
    while (i < n && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    while (n > i && std::isspace(static_cast<unsigned char>(text[n - 1]))) --n;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == n) return false;
    long long v = 0;
    for (; i < n; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
        v = v * 10 + (text[i] - '0');
        // Checked on every digit, so v cannot overflow however long the text is. The limit is one
        // above the int maximum to let -2147483648 through; a positive 2147483648 is turned away
        // by the range check after the sign is applied.
        if (v > static_cast<long long>(std::numeric_limits<int>::max()) + 1) return false;
    }
    v = negative ? -v : v;
    if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min()) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

GameObject* TweenActive::Target() const { return target.Get(this) ? target.Get(this) : gameObject(); }

bool TweenActive::value() const {
    GameObject* t = Target();
    return t && t->activeSelf();
}

void TweenActive::SetValue(bool active) {
    if (GameObject* t = Target()) t->SetActive(active);
}

void TweenActive::Awake() {
    if (!target.Get(this)) target.Set(gameObject());
}

// There is nothing between two states, so from holds until the run is finished or the factor is
// exactly 1.
void TweenActive::OnUpdate(float factor, bool isFinished) { SetValue(isFinished || factor == 1 ? to : from); }

TweenActive* TweenActive::Begin(GameObject* go, float duration, bool active, bool worldSpace) {
    auto* t = TweenBase::Begin<TweenActive>(go, duration, 0);
    if (!t) return nullptr;
    t->from = t->value();
    t->to = active;
    t->worldSpace = worldSpace;
    return EndAtOnceWithoutDuration(t, duration);
}

GameObject* TweenDestroy::Target() const { return target.Get(this) ? target.Get(this) : gameObject(); }

bool TweenDestroy::value() const {
    GameObject* t = Target();
    return t && !t->isDestroying();
}

void TweenDestroy::Awake() {
    if (!target.Get(this)) target.Set(gameObject());
}

void TweenDestroy::OnUpdate(float factor, bool isFinished) {
    if (!(isFinished || factor == 1)) return;
    GameObject* t = Target();
    // A target already on its way out is not destroyed a second time.
    if (!t || t->isDestroying()) return;
    Platform::Object::Destroy(t);
    target.Set(nullptr);
}

// The unnamed bool is ignored. With a duration of zero or less, Destroy has been called on the
// target before this returns.
TweenDestroy* TweenDestroy::Begin(GameObject* go, float duration, bool, bool worldSpace) {
    auto* t = TweenBase::Begin<TweenDestroy>(go, duration, 0);
    if (!t) return nullptr;
    t->worldSpace = worldSpace;
    return EndAtOnceWithoutDuration(t, duration);
}

Platform::Image* TweenFillAmount::Image() const {
    // A failed lookup is remembered too, so an Image added after the first call is not noticed.
    if (!looked_) {
        looked_ = true;
        image_ = GetComponent<Platform::Image>();
    }
    return image_.get();
}

float TweenFillAmount::value() const {
    Platform::Image* image = Image();
    return image ? image->fillAmount() : 0.0f;
}

void TweenFillAmount::SetValue(float fill) {
    if (Platform::Image* image = Image()) image->SetFillAmount(fill);
}

void TweenFillAmount::OnUpdate(float factor, bool) { SetValue(Mathf::Lerp(from, to, factor)); }

TweenFillAmount* TweenFillAmount::Begin(GameObject* go, float duration, float fill, float delay) {
    auto* t = TweenBase::Begin<TweenFillAmount>(go, duration, delay);
    if (!t) return nullptr;
    t->from = t->value();
    t->to = fill;
    return EndAtOnceWithoutDuration(t, duration);
}

Platform::Text* TweenNumberText::Text() const {
    if (!looked_) {
        looked_ = true;
        text_ = GetComponent<Platform::Text>();
    }
    return text_.get();
}

int TweenNumberText::value() const {
    Platform::Text* text = Text();
    int v = 0;
    // Text that is not a plain whole number counts as 0, so a tween begun on "1,200" counts up
    // from 0.
    return text && ParseInt(text->text(), v) ? v : 0;
}

void TweenNumberText::SetValue(int number) {
    if (Platform::Text* text = Text()) text->SetText(std::to_string(number));
}

void TweenNumberText::OnUpdate(float factor, bool) {
    // Truncation goes toward zero: from 0 to 10 at 0.59 shows 5, and from 0 to -5 at 0.5 shows -2.
    SetValue(static_cast<int>(std::trunc(Mathf::Lerp(static_cast<float>(from), static_cast<float>(to), factor))));
}

TweenNumberText* TweenNumberText::Begin(GameObject* go, float duration, int number, float delay) {
    auto* t = TweenBase::Begin<TweenNumberText>(go, duration, delay);
    if (!t) return nullptr;
    t->from = t->value();
    t->to = number;
    return EndAtOnceWithoutDuration(t, duration);
}

// On a RectTransform the anchored position is used and worldSpace has no effect.
// SetCurrentPosition makes the same choice, so a value read here can be written back unchanged.
Vector3 CurrentPosition(const Platform::Component& c, bool worldSpace) {
    if (auto* rect = c.GetComponent<Platform::RectTransform>()) return rect->anchoredPosition3D();
    const Platform::Transform* t = c.transform();
    if (!t) return {};
    return worldSpace ? t->position() : t->localPosition();
}

void SetCurrentPosition(Platform::Component& c, bool worldSpace, const Vector3& p) {
    if (auto* rect = c.GetComponent<Platform::RectTransform>()) return rect->SetAnchoredPosition3D(p);
    Platform::Transform* t = c.transform();
    if (!t) return;
    if (worldSpace) t->SetPosition(p);
    else t->SetLocalPosition(p);
}

Vector3 TweenPosition::value() const {
    const Platform::Transform* t = transform();
    if (!t) return {};
    return worldSpace ? t->position() : t->localPosition();
}

void TweenPosition::SetValue(const Vector3& p) {
    Platform::Transform* t = transform();
    if (!t) return;
    if (worldSpace) t->SetPosition(p);
    else t->SetLocalPosition(p);
}

// The blend does not limit the factor, so a curve that overshoots carries the object past its end:
// from 0 to 100 at 1.1 gives 110.
void TweenPosition::OnUpdate(float factor, bool) { SetValue(from * (1 - factor) + to * factor); }

TweenPosition* TweenPosition::Begin(GameObject* go, float duration, const Vector3& pos, std::optional<bool> worldSpace) {
    auto* t = TweenBase::Begin<TweenPosition>(go, duration, 0);
    if (!t) return nullptr;
    // Must come before value(), which reads worldSpace to choose the space from is measured in.
    // Without an argument the tween keeps its own setting.
    if (worldSpace) t->worldSpace = *worldSpace;
    t->from = t->value();
    t->to = pos;
    return EndAtOnceWithoutDuration(t, duration);
}

void TweenCurrentPosition::OnUpdate(float factor, bool) { SetValue(from * (1 - factor) + to * factor); }

TweenPosition* TweenCurrentPosition::Begin(GameObject* go, float duration, const Vector3& pos,
                                           std::optional<bool> worldSpace) {
    return TweenPosition::Begin(go, duration, pos, worldSpace);
}

AxisCurveTween::AxisCurveTween() : animationCurveX(DefaultCurve()), animationCurveY(DefaultCurve()) {}

// Each curve is cloned, so a copy can be reshaped without touching its source; a missing curve
// stays missing.
AxisCurveTween::AxisCurveTween(const AxisCurveTween& other)
    : TweenBase(other),
      animationCurveX(other.animationCurveX ? std::make_shared<Platform::AnimationCurve>(*other.animationCurveX) : nullptr),
      animationCurveY(other.animationCurveY ? std::make_shared<Platform::AnimationCurve>(*other.animationCurveY) : nullptr) {}

// Both axes share one eased factor and differ only in their curves. The base animationCurve is not
// consulted, and OnUpdateX and OnUpdateY are called in place of OnUpdate.
void AxisCurveTween::Sample(float factor, bool isFinished) {
    const float e = Ease(method, factor, steeperCurves);
    OnUpdateX(animationCurveX ? animationCurveX->Evaluate(e) : e, isFinished);
    OnUpdateY(animationCurveY ? animationCurveY->Evaluate(e) : e, isFinished);
}

void TweenAxisPosition::OnUpdateX(float f, bool) {
    // Starts from the present position and replaces x alone. OnUpdateY then reads the result and
    // replaces y, so neither axis undoes the other, and the z of from and to is never applied.
    Vector3 v = value();
    v.x = from.x * (1 - f) + to.x * f;
    SetValue(v);
}

void TweenAxisPosition::OnUpdateY(float f, bool) {
    Vector3 v = value();
    v.y = from.y * (1 - f) + to.y * f;
    SetValue(v);
}

TweenAxisPosition* TweenAxisPosition::Begin(GameObject* go, float duration, const Vector3& pos,
                                             std::optional<bool> worldSpace) {
    auto* t = TweenBase::Begin<TweenAxisPosition>(go, duration, 0);
    if (!t) return nullptr;
    if (worldSpace) t->worldSpace = *worldSpace;
    t->from = t->value();
    t->to = pos;
    return EndAtOnceWithoutDuration(t, duration);
}

}  // namespace Tween
