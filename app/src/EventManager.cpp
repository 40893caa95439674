/*
 * Delivers numbered events to the callbacks subscribed to them. The table is filled once with the
 * whole EventType range, and Add, Remove and Trigger look numbers up without inserting, so a
 * number outside that range is ignored silently. Subscribers run synchronously, in the order they
 * were added.
 */
#include "app/EventManager.h"

#include "platform/EngineConsole.h"

namespace Client {

std::map<int, EventManager::Event>& EventManager::name2EventDic() {
    static auto* map = [] {
        auto* m = new std::map<int, Event>();
        for (int t = static_cast<int>(EventType::Role_LevelUp); t <= static_cast<int>(EventType::Teach_CastProfessionalSkill); ++t) {
            (*m)[t];
        }
        return m;
    }();
    return *map;
}

void EventManager::Event::Add(CallBack cb) { _callback.push_back(std::move(cb)); }

// Drops one subscription, searching from the newest: with a, b, a kept, removing a leaves a, b. A
// callback added twice is called twice and needs two removals.
void EventManager::Event::Remove(const CallBack& cb) {
    for (size_t i = _callback.size(); i-- > 0;) {
        if (_callback[i] == cb) {
            _callback.erase(_callback.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

void EventManager::Event::Trigger(const std::any& data) {
    if (_callback.empty()) return;
    // The flag belongs to this event, so a callback may trigger a different event but not its own
    // again.
    if (_hasCalled) {
        Platform::EngineConsole::LogError("error:event recusive call");
        return;
    }
    _hasCalled = true;
    // Clears the flag on a throw too; otherwise the event would refuse later deliveries.
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{_hasCalled};
    // Subscribers changed during the delivery count from the next one.
    auto snapshot = _callback;
    for (const auto& cb : snapshot) cb(data);
}

void EventManager::Add(int eventtype, CallBack callBack) {
    if (!callBack) return;
    auto& map = name2EventDic();
    auto it = map.find(eventtype);
    if (it != map.end()) it->second.Add(std::move(callBack));
}

void EventManager::Remove(int eventtype, const CallBack& callBack) {
    if (!callBack) return;
    auto& map = name2EventDic();
    auto it = map.find(eventtype);
    if (it != map.end()) it->second.Remove(callBack);
}

void EventManager::Trigger(int eventtype, const std::any& data) {
    auto& map = name2EventDic();
    auto it = map.find(eventtype);
    if (it != map.end()) it->second.Trigger(data);
}

void EventManager::ResetForTests() {
    for (auto& [type, event] : name2EventDic()) event = Event();
}

}  // namespace Client
