#pragma once
// The system's own tweens on the tween base, the two-curve base and the plain position tween
// that TweenCurrentPosition.Begin starts.
#include <memory>
#include <optional>

#include "platform/math/Vector3.h"
#include "platform/scene/SceneRef.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/tween/TweenBase.h"

namespace Tween {

// Turns its target (its own object when unset) on or off at the end.
class TweenActive : public TweenBase {
public:
    Platform::SceneRef<Platform::GameObject> target;
    bool from = false;
    bool to = false;
    bool worldSpace = false;

    bool value() const;
    void SetValue(bool active);

    void Awake() override;
    void RemapReferences(const Platform::CloneMap& map) override { target.Remap(map); }
    void OnUpdate(float factor, bool isFinished) override;
    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }
    void SetCurrentValueToStart() { SetValue(from); }
    void SetCurrentValueToEnd() { SetValue(to); }

    static TweenActive* Begin(Platform::GameObject* go, float duration, bool active, bool worldSpace = false);

private:
    Platform::GameObject* Target() const;
};

// Destroys its target (its own object when unset) at the end.
class TweenDestroy : public TweenBase {
public:
    Platform::SceneRef<Platform::GameObject> target;
    bool worldSpace = false;

    // Whether the target still exists; setting it does nothing.
    bool value() const;
    void SetValue(bool) {}

    void Awake() override;
    void RemapReferences(const Platform::CloneMap& map) override { target.Remap(map); }
    void OnUpdate(float factor, bool isFinished) override;
    void SetStartToCurrentValue() override {}
    void SetEndToCurrentValue() override {}
    void SetCurrentValueToStart() {}
    void SetCurrentValueToEnd() {}

    // `active` is ignored.
    static TweenDestroy* Begin(Platform::GameObject* go, float duration, bool active, bool worldSpace = false);

private:
    Platform::GameObject* Target() const;
};

// The fill amount of the image on its object.
class TweenFillAmount : public TweenBase {
public:
    float from = 1;
    float to = 1;

    float value() const;
    void SetValue(float fill);

    void OnUpdate(float factor, bool isFinished) override;
    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }
    void SetCurrentValueToStart() { SetValue(from); }
    void SetCurrentValueToEnd() { SetValue(to); }

    static TweenFillAmount* Begin(Platform::GameObject* go, float duration, float fill, float delay = 0);

private:
    Platform::Image* Image() const;
    mutable Platform::Handle<Platform::Image> image_;
    mutable bool looked_ = false;
};

// A whole number shown in the text on its object.
class TweenNumberText : public TweenBase {
public:
    int from = 0;
    int to = 0;

    // The text as a decimal integer; 0 when it is none or there is no text.
    int value() const;
    void SetValue(int number);

    void OnUpdate(float factor, bool isFinished) override;
    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }
    void SetCurrentValueToStart() { SetValue(from); }
    void SetCurrentValueToEnd() { SetValue(to); }

    static TweenNumberText* Begin(Platform::GameObject* go, float duration, int number, float delay = 0);

private:
    Platform::Text* Text() const;
    mutable Platform::Handle<Platform::Text> text_;
    mutable bool looked_ = false;
};

// The position an interface rectangle is anchored at, or the object's world or local position.
Platform::Vector3 CurrentPosition(const Platform::Component& c, bool worldSpace);
void SetCurrentPosition(Platform::Component& c, bool worldSpace, const Platform::Vector3& p);

// The base's plain position tween: the transform's local (or world) position.
class TweenPosition : public TweenBase {
public:
    Platform::Vector3 from;
    Platform::Vector3 to;
    bool worldSpace = false;

    Platform::Vector3 value() const;
    void SetValue(const Platform::Vector3& p);

    void OnUpdate(float factor, bool isFinished) override;
    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }

    // Without a flag the tween keeps the space it was in, so a reused world-space tween stays so.
    static TweenPosition* Begin(Platform::GameObject* go, float duration, const Platform::Vector3& pos,
                                std::optional<bool> worldSpace = std::nullopt);
};

// Moves from where it is when it wakes.
class TweenCurrentPosition : public TweenBase {
public:
    Platform::Vector3 from;
    Platform::Vector3 to;
    bool worldSpace = false;

    Platform::Vector3 value() const { return CurrentPosition(*this, worldSpace); }
    void SetValue(const Platform::Vector3& p) { SetCurrentPosition(*this, worldSpace, p); }

    void Awake() override { from = value(); }
    void Start() override { Step(); }
    void OnUpdate(float factor, bool isFinished) override;
    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }
    void SetCurrentValueToStart() { SetValue(from); }
    void SetCurrentValueToEnd() { SetValue(to); }

    // Start the plain position tween on `go` (not a TweenCurrentPosition).
    static TweenPosition* Begin(Platform::GameObject* go, float duration, const Platform::Vector3& pos,
                                std::optional<bool> worldSpace = std::nullopt);
};

// A tween base with one curve per axis, each evaluated at the eased factor.
class AxisCurveTween : public TweenBase {
public:
    AxisCurveTween();
    AxisCurveTween(const AxisCurveTween& other);

    // None passes the eased factor unchanged.
    std::shared_ptr<Platform::AnimationCurve> animationCurveX;
    std::shared_ptr<Platform::AnimationCurve> animationCurveY;

    void Sample(float factor, bool isFinished) override;
    void OnUpdate(float, bool) override {}
    virtual void OnUpdateX(float factor, bool isFinished) = 0;
    virtual void OnUpdateY(float factor, bool isFinished) = 0;
};

// Moves x and y along their own curves; z never changes.
class TweenAxisPosition : public AxisCurveTween {
public:
    Platform::Vector3 from;
    Platform::Vector3 to;
    bool worldSpace = false;

    Platform::Vector3 value() const { return CurrentPosition(*this, worldSpace); }
    void SetValue(const Platform::Vector3& p) { SetCurrentPosition(*this, worldSpace, p); }

    void OnUpdateX(float factor, bool isFinished) override;
    void OnUpdateY(float factor, bool isFinished) override;
    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }
    void SetCurrentValueToStart() { SetValue(from); }
    void SetCurrentValueToEnd() { SetValue(to); }

    static TweenAxisPosition* Begin(Platform::GameObject* go, float duration, const Platform::Vector3& pos,
                                    std::optional<bool> worldSpace = std::nullopt);
};

}  // namespace Tween
