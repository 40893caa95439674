#pragma once
// An on/off switch: a pointer click flips it, and a change of `isOn` runs its listeners.
// `graphic` is the check mark, `targetGraphic` the background.
#include "platform/Behaviour.h"
#include "platform/scene/SceneRef.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UIEvent.h"

namespace Platform {

class Toggle : public Behaviour, public IPointerClickHandler {
public:
    Toggle() = default;
    // Run-time listeners are not copied.
    Toggle(const Toggle& other)
        : Behaviour(other),
          interactable(other.interactable),
          graphic(other.graphic),
          targetGraphic(other.targetGraphic),
          isOn_(other.isOn_) {}

    bool isOn() const { return isOn_; }
    // Runs the listeners with the new value when it changed.
    void SetIsOn(bool value);
    // Sets the value without telling the listeners.
    void SetIsOnWithoutNotify(bool value) { isOn_ = value; }

    UIEvent<bool>& onValueChanged() { return onValueChanged_; }

    void OnPointerClick(PointerEventData&) override;
    void RemapReferences(const CloneMap& map) override {
        graphic.Remap(map);
        targetGraphic.Remap(map);
    }

    bool interactable = true;
    SceneRef<Graphic> graphic;
    SceneRef<Graphic> targetGraphic;

private:
    bool isOn_ = true;
    UIEvent<bool> onValueChanged_;
};

}  // namespace Platform
