#pragma once
// The global publish-and-subscribe bus: numbered event types with one payload each. A trigger
// of a type that is already being delivered is refused.
#include <any>
#include <map>
#include <vector>

#include "platform/Event.h"

namespace Client {

enum class EventType : int {
    Role_LevelUp = 1,
    Role_Exp_Add = 2,
    Monster_Arrive_WaitingPoint = 3,
    BeatCount_Change = 4,
    Character_Dead = 5,
    Character_DamageQTE = 6,
    InteractionItem_Add = 7,
    InteractionItem_Remove = 8,
    Enter_Room = 9,
    Exit_Room = 10,
    Complete_Room = 11,
    Leave_World = 12,
    Character_AddBuff = 13,
    Character_Revive = 14,
    Teach_CastProfessionalSkill = 15,
};

// Payload of Enter_Room.
struct RoomInfo {
    int stageId = 0;
    int roomId = 0;
    bool isPassed = false;
};

class EventManager {
public:
    // One payload of any type: a number, a record, a pointer or nothing.
    using CallBack = Platform::Delegate<void(const std::any& data)>;

    class Event {
    public:
        void Add(CallBack cb);
        void Remove(const CallBack& cb);
        void Trigger(const std::any& data);

    private:
        std::vector<CallBack> _callback;
        bool _hasCalled = false;
    };

    static void Add(int eventtype, CallBack callBack);
    static void Remove(int eventtype, const CallBack& callBack);
    static void Trigger(int eventtype, const std::any& data = {});

    static void Add(EventType t, CallBack cb) { Add(static_cast<int>(t), std::move(cb)); }
    static void Remove(EventType t, const CallBack& cb) { Remove(static_cast<int>(t), cb); }
    static void Trigger(EventType t, const std::any& data = {}) { Trigger(static_cast<int>(t), data); }

    // Every subscriber gone.
    static void ResetForTests();

private:
    static std::map<int, Event>& name2EventDic();
};

}  // namespace Client
