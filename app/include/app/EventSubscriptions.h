#pragma once
// A manager's subscriptions to bus events: added together in Init, removed together in
// Release, each a member function of the manager.
#include <initializer_list>
#include <utility>
#include <vector>

#include "app/EventManager.h"

namespace Client {

template <class T>
class EventSubscriptions {
public:
    using Handler = void (T::*)(const std::any&);

    EventSubscriptions(T* owner, std::initializer_list<std::pair<EventType, Handler>> list)
        : owner_(owner), list_(list) {}

    void Subscribe() const {
        for (const auto& [type, handler] : list_) EventManager::Add(type, EventManager::CallBack::Bind(owner_, handler));
    }
    void Unsubscribe() const {
        for (const auto& [type, handler] : list_) EventManager::Remove(type, EventManager::CallBack::Bind(owner_, handler));
    }

private:
    T* owner_;
    std::vector<std::pair<EventType, Handler>> list_;
};

}  // namespace Client
