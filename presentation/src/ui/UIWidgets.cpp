/*
 * Holds small, independent UI behaviours for sound, draw order, pointer events, camera facing,
 * safe screen area and toggles. Most act on the scene object they belong to. Two rely on hooks
 * that other code sets: sounds are only announced through a shared event, and the safe area is the
 * whole screen until a delegate supplies another.
 */
#include "presentation/ui/UIWidgets.h"

#include "platform/Screen.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "presentation/ui/UIPlaySound.h"

namespace VantorEngine {

// Created on first use and never deleted, so it stays usable while other static objects are being
// destroyed at exit.
Platform::Event<const std::string&>& UIPlaySound::Play2DSound() {
    static auto* event = new Platform::Event<const std::string&>();
    return *event;
}

void UIPlaySound::PlayOn(Trigger when) const {
    if (trigger != when || Event.empty() || Play2DSound().Empty()) return;
    Play2DSound().Raise(Event);
}

// Applies only on a change. Renderers added to the object later keep their own sorting until the
// layer or order changes again or Apply is called.
void UIRenderOrder::SetSortingLayerName(const std::string& name) {
    if (name == _sortingLayerName) return;
    _sortingLayerName = name;
    Apply();
}

void UIRenderOrder::SetSortingOrder(int order) {
    if (order == _sortingOrder) return;
    _sortingOrder = order;
    Apply();
}

void UIRenderOrder::Apply() {
    Platform::GameObject* go = gameObject();
    if (!go) return;
    auto set = [this](Platform::Renderer* r) {
        if (!r) return;
        r->sortingLayerName = _sortingLayerName;
        r->sortingOrder = _sortingOrder;
    };
    // The object's own parts are visited twice (as itself and among the children); the
    // result is the same.
    for (auto* ps : go->GetComponents<Platform::ParticleSystem>()) set(ps->renderer());
    for (auto* ps : go->GetComponentsInChildren<Platform::ParticleSystem>(true)) set(ps->renderer());
    for (auto* r : go->GetComponents<Platform::Renderer>()) set(r);
    for (auto* r : go->GetComponentsInChildren<Platform::Renderer>(true)) set(r);
}

}  // namespace VantorEngine

namespace VantorEngine::UI {

// Reuses the object's EventTrigger or adds one. Each call appends its own entry, even for an
// eventID that already has one. Null means there was no object or no trigger could be added.
Platform::EventTrigger* UIEventListener::AddListener(Platform::GameObject* go, Platform::EventTriggerType eventID,
                                                     Platform::Delegate<void(Platform::PointerEventData&)> action) {
    if (!go) return nullptr;
    auto* trigger = go->GetComponent<Platform::EventTrigger>();
    if (!trigger) trigger = go->AddComponent<Platform::EventTrigger>();
    if (!trigger) return nullptr;
    Platform::EventTrigger::Entry entry;
    entry.eventID = eventID;
    entry.callback.AddListener(std::move(action));
    trigger->triggers.push_back(std::move(entry));
    return trigger;
}

}  // namespace VantorEngine::UI

void Billboard::Start() {
    // A camera assigned beforehand is kept.
    if (!mainCamera_.get()) mainCamera_ = Platform::Camera::main();
}

void Billboard::Update() {
    Platform::Camera* camera = mainCamera_.get();
    if (!camera) return;
    const Platform::Vector3 forward = camera->transform()->forward();
    // Copies the camera's direction instead of aiming at its position, so the object stays
    // parallel to the view plane. A camera looking along (0, 0, 1) gives (0, 0, -1), or (0, 0, 1)
    // with Inverse.
    transform()->SetForward(Inverse ? forward : -forward);
}

SafeAreaUtils::GetSafeArea SafeAreaUtils::delegateGetSafeArea;

Platform::Rect SafeAreaUtils::Get() {
    const float w = static_cast<float>(Platform::Screen::width());
    const float h = static_cast<float>(Platform::Screen::height());
    if (!delegateGetSafeArea) return Platform::Rect(0, 0, w, h);
    // Preset to the full screen, so a value the delegate leaves alone still makes sense.
    float x = 0, y = 0, width = w, height = h;
    delegateGetSafeArea(x, y, width, height);
    return Platform::Rect(x, y, width, height);
}

void SafeAreaPanel::Awake() {
    target_ = GetComponent<Platform::RectTransform>();
    ApplySafeArea();
}

// Turns the safe area from pixels into anchors, which are fractions of the screen from 0 to 1, so
// the panel follows its parent's size.
void SafeAreaPanel::ApplySafeArea() {
    Platform::RectTransform* target = target_.get();
    if (!target) return;
    Platform::Rect r = SafeAreaUtils::Get();
    const int sw = Platform::Screen::width();
    const int sh = Platform::Screen::height();
    // These two screen sizes switch the simulation on, and nothing here switches it off again.
    if ((sw == 2436 && sh == 1125) || (sw == 812 && sh == 375)) Simulate_X = true;
    if (Simulate_X) {
        // The notch of a tall phone, simulated: equal margins left and right.
        const float inset = r.width * 132 / 2436;
        // A full width of 2436 gives an inset of 132: x becomes 132 and the width 2172, so the
        // anchors run from about 0.054 to 0.946.
        r.x += inset;
        r.width -= 2 * inset;
    }
    // A screen without a size would mean dividing by zero; the anchors stay as they were.
    if (sw <= 0 || sh <= 0) return;
    target->SetAnchorMin(Platform::Vector2(r.x / sw, r.y / sh));
    target->SetAnchorMax(Platform::Vector2((r.x + r.width) / sw, (r.y + r.height) / sh));
}

namespace UGUI::Extension {

// The listener reacts to changes only, so the graphics keep their initial state until the value
// first changes.
void ToggleExtendControl::Start() {
    Toggle::Start();
    onValueChanged().AddListener([this](bool on) { OnChanged(on); });
}

// Shows the check mark when on and the background when off. Whole game objects are switched, so
// the two graphics must sit on different objects; on a shared one the second call would win.
void ToggleExtendControl::OnChanged(bool isOn) {
    Platform::Graphic* check = graphic.Get(this);
    Platform::Graphic* background = targetGraphic.Get(this);
    if (check) check->gameObject()->SetActive(isOn);
    if (background) background->gameObject()->SetActive(!isOn);
}

}  // namespace UGUI::Extension
