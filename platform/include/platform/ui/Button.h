#pragma once
// A button: listeners run when it is pressed, by a pointer click or, with no touch input, by
// Click from outside (a test, or a headless run answering a message box).
#include "platform/scene/Component.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UIEvent.h"

namespace Platform {

using ButtonClickedEvent = UIEvent<>;

class Button : public Component, public IPointerClickHandler {
public:
    Button() = default;
    // Listeners added at run time belong to the object they were added to, not to its copies.
    Button(const Button& other) : Component(other), interactable(other.interactable) {}

    ButtonClickedEvent& onClick() { return onClick_; }
    const ButtonClickedEvent& onClick() const { return onClick_; }

    // Presses the button: its listeners run when it is interactable, enabled and its object
    // active in the hierarchy. Returns whether it was pressed.
    bool Click();
    void OnPointerClick(PointerEventData&) override { Click(); }

    bool interactable = true;

private:
    ButtonClickedEvent onClick_;
};

}  // namespace Platform
