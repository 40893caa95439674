#pragma once
// Switches that play or stop groups of tweens on interface events, the component that passes
// events on to switches, the trigger that starts a group when a tween ends, and the text that
// reports its changes.
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Event.h"
#include "platform/scene/SceneRef.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Text.h"
#include "presentation/tween/TweenBase.h"

namespace Tween {

enum class TriggerEvent {
    None = 0,
    PointerClick = 1,
    Start = 2,
    Enable = 3,
    PointerDown = 4,
    PointerUp = 5,
    PointerEnter = 6,
    PointerExit = 7,
    TextChange = 8,
    Disable = 9,
    Destroy = 10,
};

class IUIEventHandler {
public:
    virtual ~IUIEventHandler() = default;
    virtual void TriggerEvent() = 0;
};

class ITextChangeHandler {
public:
    virtual ~ITextChangeHandler() = default;
    virtual void OnTextChange(Tween::TriggerEvent trigger) = 0;
};

// The pointer events a switch or a transfer listens to, as trigger events.
class PointerTriggerHandler : public Platform::IPointerClickHandler,
                              public Platform::IPointerDownHandler,
                              public Platform::IPointerUpHandler,
                              public Platform::IPointerEnterHandler,
                              public Platform::IPointerExitHandler,
                              public ITextChangeHandler {
public:
    void OnPointerClick(Platform::PointerEventData&) override { OnTrigger(Tween::TriggerEvent::PointerClick); }
    void OnPointerDown(Platform::PointerEventData&) override { OnTrigger(Tween::TriggerEvent::PointerDown); }
    void OnPointerUp(Platform::PointerEventData&) override { OnTrigger(Tween::TriggerEvent::PointerUp); }
    void OnPointerEnter(Platform::PointerEventData&) override { OnTrigger(Tween::TriggerEvent::PointerEnter); }
    void OnPointerExit(Platform::PointerEventData&) override { OnTrigger(Tween::TriggerEvent::PointerExit); }
    // Any text change counts as TextChange.
    void OnTextChange(Tween::TriggerEvent) override { OnTrigger(Tween::TriggerEvent::TextChange); }

protected:
    virtual void OnTrigger(Tween::TriggerEvent trigger) = 0;
};

class TweenSwitcher : public Platform::Behaviour, public PointerTriggerHandler, public IUIEventHandler {
public:
    using Finished = Platform::Delegate<void(TweenSwitcher*)>;

    TweenSwitcher() = default;
    // Settings are copied; the found tweens and the callbacks are not.
    TweenSwitcher(const TweenSwitcher& other);

    // Its own object when unset.
    Platform::SceneRef<Platform::GameObject> Root;
    Tween::TriggerEvent Trigger = Tween::TriggerEvent::None;
    // Play when true, stop when false.
    bool IsTrigger = true;
    bool IsForward = true;
    Platform::SceneRef<TweenBase> PlayFinishTween;
    Finished OnPlayForwardFinished;
    Finished OnPlayReverseFinished;

    void Awake() override;
    void RemapReferences(const Platform::CloneMap& map) override {
        Root.Remap(map);
        PlayFinishTween.Remap(map);
    }
    void Start() override { TriggerEvent(Tween::TriggerEvent::Start); }
    void OnEnable() override { TriggerEvent(Tween::TriggerEvent::Enable); }
    void OnDisable() override { TriggerEvent(Tween::TriggerEvent::Disable); }
    void OnDestroy() override;

    // Plays (or stops) when the event is this switch's trigger.
    void TriggerEvent(Tween::TriggerEvent trigger);
    void TriggerEvent() override { Play(IsForward); }
    void Play(bool forward);
    void Stop();
    virtual std::vector<TweenBase*> GetTweens() = 0;

protected:
    void OnTrigger(Tween::TriggerEvent trigger) override { TriggerEvent(trigger); }

private:
    void _OnPlayFinished();
    std::vector<Platform::Handle<TweenBase>> _tweens;
    bool _found = false;
    Platform::Delegate<void()> _finished;
};

class GroupSwitcher : public TweenSwitcher {
public:
    int GroupID = 0;
    // Every tween on Root and below it (inactive ones too) of this group, in engine order.
    std::vector<TweenBase*> GetTweens() override;
};

class EventTransfer : public Platform::Component, public PointerTriggerHandler {
public:
    Tween::TriggerEvent Trigger = Tween::TriggerEvent::None;
    std::vector<Platform::SceneRef<GroupSwitcher>> IUIEventHandlers;

    void RemapReferences(const Platform::CloneMap& map) override {
        for (auto& h : IUIEventHandlers) h.Remap(map);
    }

    void OnDisable() override { TriggerEvent(Tween::TriggerEvent::Disable); }
    void OnDestroy() override { TriggerEvent(Tween::TriggerEvent::Destroy); }

    void TriggerEvent(Tween::TriggerEvent trigger);
    void TriggerEvent();

protected:
    void OnTrigger(Tween::TriggerEvent trigger) override { TriggerEvent(trigger); }
};

class TweenFinishTrigger : public Platform::Behaviour {
public:
    TweenFinishTrigger() = default;
    TweenFinishTrigger(const TweenFinishTrigger& other) : Behaviour(other), After(other.After), Trigger(other.Trigger) {}

    // The tween on its own object when unset.
    Platform::SceneRef<TweenBase> After;
    // The group switcher on its own object when unset.
    Platform::SceneRef<TweenSwitcher> Trigger;

    void RemapReferences(const Platform::CloneMap& map) override {
        After.Remap(map);
        Trigger.Remap(map);
    }

    void Start() override;
    void OnDestroy() override;
    void OnFinish();

private:
    Platform::Delegate<void()> OnFinishEvent;
};

// A text that tells the text-change handlers of its object before it changes.
class TextEx : public Platform::Text {
public:
    TextEx() = default;
    TextEx(const TextEx& other) : Text(other) {}
    void SetText(std::string value) override;

private:
    std::vector<Platform::Handle<Platform::Component>> _components;
    bool _found = false;
};

}  // namespace Tween
