/*
 * Runs a per-character state machine in which event objects and state objects meet through plain
 * integer type codes. An event brings its type and payload to the current state's _OnEvent, while
 * the frame time goes to _OnTick; both answer the type of the state to be in, and a state's own
 * type means it stays. Enter and exit hooks receive the event and the type on the other side of
 * the change, so a new state picks up its payload on entry. Because these objects are reused,
 * their fields keep the last values written, and a sender must fill the whole payload each time.
 */
#pragma once
// What a character is doing: idle, moving, casting, stunned, dead, waiting as a dead player or
// being revived. The character feeds it events through its input operations and ticks it first
// in every character tick. States and events are made once per pooled character and reused.
#include <array>
#include <map>
#include <memory>

#include "engine/FiniteStateMachine.h"
#include "engine/Timer.h"
#include "platform/Math.h"
#include "skills/DamageInfo.h"

namespace Client::Skill {
class Skill;
}

namespace Client::Character {

// Character.h includes this header and holds the machine by value, so including it here would form
// a cycle. This header can therefore use Character only through pointers and references.
class Character;

// The values double as indexes into CharacterFSM::_stateByType, whose size is Revive + 1, so a
// type numbered above Revive needs that bound raised too.
struct CharacterStateType : VantorEngine::FSM::FSMStateType {
    static constexpr int Idle = 1;
    static constexpr int Move = 2;
    static constexpr int CastSkill = 3;
    static constexpr int Dead = 4;
    static constexpr int Stun = 5;
    static constexpr int Zombie = 6;
    static constexpr int Revive = 7;
};

// These are a separate numbering from the states, though both are plain ints and the compiler will
// not catch a mix-up: 2 is StopMove here but Move in CharacterStateType.
struct CharacterFSMEventType : VantorEngine::FSM::FSMEventType {
    static constexpr int Move = 1;
    static constexpr int StopMove = 2;
    static constexpr int CastSkill = 3;
    static constexpr int InterruptSkill = 4;
    static constexpr int Dead = 5;
    static constexpr int Stun = 6;
    static constexpr int StunFinish = 7;
    static constexpr int Revive = 8;
    static constexpr int GiveUpRevive = 9;
};

using CharacterFSMEvent = VantorEngine::FSM::FSMEvent;

// Both kinds of move share one event type, so the type code cannot tell them apart; moveTo does,
// and each derived constructor fixes it.
class MoveEvent : public CharacterFSMEvent {
public:
    explicit MoveEvent(bool isMoveTo) : CharacterFSMEvent(CharacterFSMEventType::Move), moveTo(isMoveTo) {}
    bool moveTo;
};

class MoveDirectionEvent : public MoveEvent {
public:
    MoveDirectionEvent() : MoveEvent(false) {}
    Platform::Vector3 direction;
};

class MoveToEvent : public MoveEvent {
public:
    MoveToEvent() : MoveEvent(true) {}
    Platform::Vector3 destination;
    float movingTime = 0;
};

class StopMoveEvent : public CharacterFSMEvent {
public:
    StopMoveEvent() : CharacterFSMEvent(CharacterFSMEventType::StopMove) {}
};

class CastSkillEvent : public CharacterFSMEvent {
public:
    CastSkillEvent() : CharacterFSMEvent(CharacterFSMEventType::CastSkill) {}
    // A shared reference inside a reused event: it keeps the skill alive until the field is
    // assigned again or reset.
    std::shared_ptr<Skill::Skill> skill;
};

class InterruptSkillEvent : public CharacterFSMEvent {
public:
    InterruptSkillEvent() : CharacterFSMEvent(CharacterFSMEventType::InterruptSkill) {}
};

// Holds the hit record by value, so changes the sender makes to its own record afterwards do not
// alter this one.
class DeadEvent : public CharacterFSMEvent {
public:
    DeadEvent() : CharacterFSMEvent(CharacterFSMEventType::Dead) {}
    // The killing hit record.
    Skill::DamageInfo damageInfo;
};

class StunEvent : public CharacterFSMEvent {
public:
    StunEvent() : CharacterFSMEvent(CharacterFSMEventType::Stun) {}
    // Negative: endless.
    float stunTime = 0;
};

class StunFinishEvent : public CharacterFSMEvent {
public:
    StunFinishEvent() : CharacterFSMEvent(CharacterFSMEventType::StunFinish) {}
};

class ReviveEvent : public CharacterFSMEvent {
public:
    ReviveEvent() : CharacterFSMEvent(CharacterFSMEventType::Revive) {}
    // A revive template id.
    int type = 0;
};

class GiveUpReviveEvent : public CharacterFSMEvent {
public:
    GiveUpReviveEvent() : CharacterFSMEvent(CharacterFSMEventType::GiveUpRevive) {}
};

using CharacterFSMBase = VantorEngine::FSM::FiniteStateMachine<Character*>;

class CharacterFSMState : public CharacterFSMBase::FSMState {
public:
    // Every concrete state below overrides _OnTick, so the Idle answer takes effect only for a
    // plain CharacterFSMState built with this constructor.
    CharacterFSMState(Character* c, int type) : FSMState(c, type) {}
    // One switch shared by the states of all characters, not a setting per machine.
    static bool IsDebugMode;

    void Enter(CharacterFSMEvent* e, int lastStateType) override;
    void Exit(CharacterFSMEvent* e, int nextStateType) override;

protected:
    // The default state moves to Idle on its first tick.
    int _OnTick(float deltaTime) override { return CharacterStateType::Idle; }
    // Dereferences without a null test, so a state must be made with a real character.
    Character& character() const { return *Content(); }
};

class IdleState : public CharacterFSMState {
public:
    explicit IdleState(Character* c) : CharacterFSMState(c, CharacterStateType::Idle) {}

protected:
    void _OnEnter(CharacterFSMEvent* e, int lastStateType) override;
    void _OnExit(CharacterFSMEvent* e, int nextStateType) override;
    int _OnEvent(CharacterFSMEvent* e) override;
    int _OnTick(float deltaTime) override;

private:
    int IdleGfxId() const;
};

class MoveState : public CharacterFSMState {
public:
    explicit MoveState(Character* c) : CharacterFSMState(c, CharacterStateType::Move) {}

    Platform::Vector3 direction;

protected:
    void _OnEnter(CharacterFSMEvent* e, int lastStateType) override;
    int _OnEvent(CharacterFSMEvent* e) override;
    int _OnTick(float deltaTime) override;

private:
    // Takes the base event type, so direction or destination can be reached only by a downcast,
    // and MoveEvent::moveTo says which derived class is there.
    void Take(CharacterFSMEvent* e);
    // The initial false holds only until the first write; a reused state starts its next move with
    // whatever the last one left.
    bool _moveTo = false;
    Platform::Vector3 _srcPos;
    Platform::Vector3 _destPos;
    VantorEngine::Timer _moveTimer;
};

class CastSkillState : public CharacterFSMState {
public:
    explicit CastSkillState(Character* c) : CharacterFSMState(c, CharacterStateType::CastSkill) {}

    // Shared with the skill processor, so that clearing the skills while casting leaves none dangling.
    std::shared_ptr<Skill::Skill> skill;

protected:
    void _OnEnter(CharacterFSMEvent* e, int lastStateType) override;
    void _OnExit(CharacterFSMEvent* e, int nextStateType) override;
    int _OnEvent(CharacterFSMEvent* e) override;
    int _OnTick(float deltaTime) override;
};

class DeadState : public CharacterFSMState {
public:
    explicit DeadState(Character* c) : CharacterFSMState(c, CharacterStateType::Dead) {}
    const VantorEngine::Timer& DeadTimer() const { return _deadTimer; }

protected:
    void _OnEnter(CharacterFSMEvent* e, int lastStateType) override;
    // Answers Dead (4) to every event, a ReviveEvent included, so leaving on the state's own
    // answer is decided in _OnTick.
    int _OnEvent(CharacterFSMEvent* e) override { return StateType(); }
    int _OnTick(float deltaTime) override;

private:
    VantorEngine::Timer _deadTimer;
};

class StunState : public CharacterFSMState {
public:
    explicit StunState(Character* c) : CharacterFSMState(c, CharacterStateType::Stun) {}

    VantorEngine::Timer stunTimer;

protected:
    void _OnEnter(CharacterFSMEvent* e, int lastStateType) override;
    void _OnExit(CharacterFSMEvent* e, int nextStateType) override;
    int _OnEvent(CharacterFSMEvent* e) override;
    int _OnTick(float deltaTime) override;
};

class ZombieState : public CharacterFSMState {
public:
    explicit ZombieState(Character* c) : CharacterFSMState(c, CharacterStateType::Zombie) {}

protected:
    void _OnEnter(CharacterFSMEvent* e, int lastStateType) override;
    void _OnExit(CharacterFSMEvent* e, int nextStateType) override;
    int _OnEvent(CharacterFSMEvent* e) override;
    // The reverse of DeadState: passing time never ends this state, and its own way out is the
    // answer of _OnEvent.
    int _OnTick(float deltaTime) override { return StateType(); }
};

class ReviveState : public CharacterFSMState {
public:
    explicit ReviveState(Character* c) : CharacterFSMState(c, CharacterStateType::Revive) {}

protected:
    void _OnEnter(CharacterFSMEvent* e, int lastStateType) override;
    // Events do not break off a revive, not even a DeadEvent; the change of state comes from
    // _OnTick.
    int _OnEvent(CharacterFSMEvent* e) override { return StateType(); }
    int _OnTick(float deltaTime) override;

private:
    VantorEngine::Timer _reviveTimer;
    // Ticks receive only the frame time, so anything they need from the event has to be stored in
    // the state.
    int _type = 0;
};

// Character declares its machine as the last member, so it is built after the processors and
// destroyed before them.
class CharacterFSM : public CharacterFSMBase {
public:
    explicit CharacterFSM(Character* character);

    // The stored state of the type, whatever is current.
    CharacterFSMState* State(int stateType) const;

protected:
    StatePtr _CreateState(int stateType) override;
    StatePtr _CreateDefaultState() override;

private:
    // Holds the states through StatePtr, while _stateByType has bare pointers to them; replacing
    // or erasing an entry here must update its slot there, or the slot may dangle.
    std::map<int, StatePtr> _states;
    // The same states by type, for the per-frame questions: no walk through the map's nodes.
    std::array<CharacterFSMState*, CharacterStateType::Revive + 1> _stateByType{};
};

}  // namespace Client::Character
