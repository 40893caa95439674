#pragma once
// A button: listeners run when it is pressed. With no touch input, Click presses it from
// outside (a test, or a headless run answering a message box).
#include <functional>

#include "platform/Event.h"
#include "platform/scene/Component.h"

namespace Platform {

class ButtonClickedEvent {
public:
    using Listener = Delegate<void()>;
    void AddListener(Listener listener) { listeners_.Add(std::move(listener)); }
    void RemoveListener(const Listener& listener) { listeners_.Remove(listener); }
    void RemoveAllListeners() { listeners_.Clear(); }
    // Runs the listeners present when it starts, in the order added.
    void Invoke() const { listeners_.Raise(); }
    size_t listenerCount() const { return listeners_.Count(); }

private:
    Event<> listeners_;
};

class Button : public Component {
public:
    Button() = default;
    // Listeners added at run time belong to the object they were added to, not to its copies.
    Button(const Button& other) : Component(other), interactable(other.interactable) {}

    ButtonClickedEvent& onClick() { return onClick_; }
    const ButtonClickedEvent& onClick() const { return onClick_; }

    // Presses the button: its listeners run when it is interactable, enabled and its object
    // active in the hierarchy. Returns whether it was pressed.
    bool Click();

    bool interactable = true;

private:
    ButtonClickedEvent onClick_;
};

}  // namespace Platform
