/*
 * Runs UI widgets on two registries of live handles, one for graphics and one for canvases, filled
 * as components are enabled. Readers prune handles whose object is gone, then filter by the active
 * state. Clicks and toggles pass through the same interactable-and-active check before they reach
 * listeners. Layout updates start at root canvases.
 */
#include <algorithm>

#include "platform/math/Mathf.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace Platform {

namespace {

template <class T>
std::vector<Handle<T>>& LiveList() {
    // Allocated once and not deleted, so the list still exists while other statics are being
    // destroyed.
    static auto* list = new std::vector<Handle<T>>();
    return *list;
}

template <class T>
void Prune(std::vector<Handle<T>>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const Handle<T>& h) { return !h.get(); }), list.end());
}

}  // namespace

// The write counter is not taken over from the source, unlike the text and its formatting.
Text::Text(const Text& other)
    : Graphic(other),
      fontSize(other.fontSize),
      font(other.font),
      alignment(other.alignment),
      supportRichText(other.supportRichText),
      resizeTextForBestFit(other.resizeTextForBestFit),
      text_(other.text_) {}

void Text::SetText(std::string value) {
    ++writes_;
    text_ = std::move(value);
}

// Returns false, without calling a listener, when the button is disabled or inactive.
bool Button::Click() {
    if (!interactable || !isActiveAndEnabled()) return false;
    onClick_.Invoke();
    return true;
}

void Graphic::OnEnable() { LiveList<Graphic>().emplace_back(this); }

void Graphic::OnDisable() {
    auto& list = LiveList<Graphic>();
    list.erase(std::remove(list.begin(), list.end(), Handle<Graphic>(this)), list.end());
}

// Returns a fresh vector of raw pointers, so the registry may change while a caller walks it.
std::vector<Graphic*> Graphic::Live() {
    auto& list = LiveList<Graphic>();
    Prune(list);
    std::vector<Graphic*> out;
    for (const auto& h : list)
        if (Graphic* g = h.get(); g && g->isActiveAndEnabled()) out.push_back(g);
    return out;
}

void Image::SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }

std::string Image::mainTextureName() const {
    return sprite && sprite->texture ? sprite->texture->name() : std::string();
}

// Keeps overwriting the result on the way up, so the topmost canvas wins. A null object, or one
// with no canvas above it, gives null.
Canvas* Canvas::RootOf(const GameObject* go) {
    Canvas* root = nullptr;
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) root = c;
    return root;
}

void Canvas::OnEnable() {
    LiveList<Canvas>().emplace_back(this);
    if (auto* r = GetComponent<RectTransform>()) r->ForceUpdate();
}

void Canvas::ForceUpdateCanvases() {
    auto& list = LiveList<Canvas>();
    Prune(list);
    // Walks a copy, since an update may enable canvases and so grow the registry.
    auto snapshot = list;
    for (const auto& h : snapshot) {
        Canvas* c = h.get();
        // A nested canvas is skipped here, as its root is updated instead.
        if (!c || !c->isActiveAndEnabled() || RootOf(c->gameObject()) != c) continue;
        if (auto* r = c->GetComponent<RectTransform>()) r->ForceUpdate();
    }
}

void Toggle::SetIsOn(bool value) {
    if (isOn_ == value) return;
    // Stored before the event, so a listener reads the new value, and setting that same value
    // again returns early.
    isOn_ = value;
    onValueChanged_.Invoke(value);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (interactable && isActiveAndEnabled()) SetIsOn(!isOn_);
}

// Keeps the event ids but gives the copy empty callbacks.
EventTrigger::EventTrigger(const EventTrigger& other) : Component(other) {
    for (const Entry& e : other.triggers) triggers.push_back(Entry{e.eventID, {}});
}

void EventTrigger::Execute(EventTriggerType id, PointerEventData& eventData) {
    // Listeners may add entries; the entries present at the start run.
    const size_t count = triggers.size();
    for (size_t i = 0; i < count && i < triggers.size(); ++i) {
        if (triggers[i].eventID != id) continue;
        // Copied because a listener that adds entries can reallocate the vector during the call.
        UIEvent<PointerEventData&> callback = triggers[i].callback;
        callback.Invoke(eventData);
    }
}

}  // namespace Platform
