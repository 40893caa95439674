/*
 * Connects events to tweens. A TweenSwitcher that receives its own trigger starts or stops the
 * tweens GetTweens gives it, EventTransfer passes a trigger on to a list of group switches, and
 * TweenFinishTrigger plays a switch when a tween ends. TextEx tells its sibling components when
 * its text is about to change.
 */
#include "presentation/tween/TweenSwitches.h"

#include "platform/scene/GameObject.h"

namespace Tween {

TweenSwitcher::TweenSwitcher(const TweenSwitcher& other)
    : Behaviour(other),
      Root(other.Root),
      Trigger(other.Trigger),
      IsTrigger(other.IsTrigger),
      IsForward(other.IsForward),
      PlayFinishTween(other.PlayFinishTween) {}

void TweenSwitcher::Awake() {
    if (!Root.Get(this)) Root.Set(gameObject());
    if (TweenBase* t = PlayFinishTween.Get(this)) {
        // Kept in a member because OnDestroy needs the same callback to remove it again.
        _finished = [this] { _OnPlayFinished(); };
        t->AddOnFinished(_finished);
    }
}

void TweenSwitcher::OnDestroy() {
    TriggerEvent(Tween::TriggerEvent::Destroy);
    // The tween may outlive the switch.
    if (TweenBase* t = PlayFinishTween.Get(this); t && _finished) t->RemoveOnFinished(_finished);
}

void TweenSwitcher::TriggerEvent(Tween::TriggerEvent trigger) {
    if (trigger != Trigger) return;
    if (IsTrigger) Play(IsForward);
    else Stop();
}

void TweenSwitcher::Play(bool forward) {
    // The tweens are looked up on the first Play only, so ones added later are not picked up.
    // Those destroyed since are skipped below.
    if (!_found) {
        _found = true;
        for (TweenBase* t : GetTweens()) _tweens.emplace_back(t);
    }
    IsForward = forward;
    for (const auto& h : _tweens) {
        TweenBase* t = h.get();
        if (!t) continue;
        t->SetEnabled(false);
        // The factor must be set before Play, which continues from it. Sampling as well shows the
        // start value during a delay.
        t->SetTweenFactor(forward ? 0.0f : 1.0f);
        t->Sample(t->tweenFactor(), false);
        t->Play(forward);
    }
}

void TweenSwitcher::Stop() {
    for (const auto& h : _tweens)
        if (TweenBase* t = h.get()) t->SetEnabled(false);
}

void TweenSwitcher::_OnPlayFinished() {
    const Finished& f = IsForward ? OnPlayForwardFinished : OnPlayReverseFinished;
    if (f) f(this);
}

std::vector<TweenBase*> GroupSwitcher::GetTweens() {
    std::vector<TweenBase*> out;
    Platform::GameObject* root = Root.Get(this) ? Root.Get(this) : gameObject();
    if (!root) return out;
    for (TweenBase* t : root->GetComponentsInChildren<TweenBase>(true))
        if (t->tweenGroup == GroupID) out.push_back(t);
    return out;
}

void EventTransfer::TriggerEvent(Tween::TriggerEvent trigger) {
    if (trigger == Trigger) TriggerEvent();
}

void EventTransfer::TriggerEvent() {
    // Iterates over a copy, so a handler may change the list while it is being called.
    auto handlers = IUIEventHandlers;
    for (const auto& h : handlers)
        if (GroupSwitcher* s = h.Get(this)) s->TriggerEvent();
}

void TweenFinishTrigger::Start() {
    if (!After.Get(this)) After.Set(GetComponent<TweenBase>());
    if (!Trigger.Get(this)) Trigger.Set(GetComponent<GroupSwitcher>());
    TweenBase* after = After.Get(this);
    if (!after || !Trigger.Get(this)) return;
    if (!OnFinishEvent) OnFinishEvent = [this] { OnFinish(); };
    // Removing first keeps the callback registered once, even if Start runs again.
    after->RemoveOnFinished(OnFinishEvent);
    after->AddOnFinished(OnFinishEvent);
}

void TweenFinishTrigger::OnDestroy() {
    if (TweenBase* t = After.Get(this); t && OnFinishEvent) t->RemoveOnFinished(OnFinishEvent);
}

void TweenFinishTrigger::OnFinish() {
    TweenSwitcher* s = Trigger.Get(this);
    // Plays in the direction the switch last had.
    if (After.Get(this) && s) s->Play(s->IsForward);
}

void TextEx::SetText(std::string value) {
    if (value != text()) {
        if (!_found) {
            _found = true;
            if (Platform::GameObject* go = gameObject())
                for (Platform::Component* c : go->components())
                    if (dynamic_cast<ITextChangeHandler*>(c)) _components.emplace_back(c);
        }
        // Handlers run before the text is stored, so text() still returns the old value to them.
        for (const auto& h : _components)
            if (auto* handler = dynamic_cast<ITextChangeHandler*>(h.get())) handler->OnTextChange(Tween::TriggerEvent::TextChange);
    }
    Text::SetText(std::move(value));
}

}  // namespace Tween
