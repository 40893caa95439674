#pragma once
// The listener list of an interface widget (a button's click, a toggle's change): listeners
// are added and removed at run time and run in the order added.
#include "platform/Event.h"

namespace Platform {

template <class... Args>
class UIEvent {
public:
    using Listener = Delegate<void(Args...)>;
    void AddListener(Listener listener) { listeners_.Add(std::move(listener)); }
    void RemoveListener(const Listener& listener) { listeners_.Remove(listener); }
    void RemoveAllListeners() { listeners_.Clear(); }
    // Runs the listeners present when it starts, in the order added.
    void Invoke(Args... args) const { listeners_.Raise(args...); }
    size_t listenerCount() const { return listeners_.Count(); }

private:
    Event<Args...> listeners_;
};

}  // namespace Platform
