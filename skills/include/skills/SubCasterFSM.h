#pragma once
// A sub-caster's own small state machine: idle, moving, dead. The move state flies the
// sub-caster to a point, along a direction, to a point placed by its target or after a moving
// target, in a line or with a height curve, turning to face its way. Every reset of its
// sub-caster starts it as a new machine.
#include <map>
#include <memory>

#include "engine/FiniteStateMachine.h"
#include "engine/Timer.h"
#include "platform/Math.h"
#include "staticdata/Enums.h"

namespace Client::Skill {

class Skill;
class SubCaster;

struct SubCasterStateType : VantorEngine::FSM::FSMStateType {
    static constexpr int Idle = 1;
    static constexpr int Move = 2;
    // Declared; no state of this type exists.
    static constexpr int CastSkill = 3;
    static constexpr int Dead = 4;
};

struct SubCasterFSMEventType : VantorEngine::FSM::FSMEventType {
    static constexpr int Move = 1;
    static constexpr int StopMove = 2;
    static constexpr int CastSkill = 3;
    static constexpr int InterruptSkill = 4;
    static constexpr int Dead = 5;
};

using SubCasterFSMEvent = VantorEngine::FSM::FSMEvent;

class MoveEvent : public SubCasterFSMEvent {
public:
    MoveEvent() : SubCasterFSMEvent(SubCasterFSMEventType::Move) {}
};

class StopMoveEvent : public SubCasterFSMEvent {
public:
    StopMoveEvent() : SubCasterFSMEvent(SubCasterFSMEventType::StopMove) {}
};

class CastSkillEvent : public SubCasterFSMEvent {
public:
    CastSkillEvent() : SubCasterFSMEvent(SubCasterFSMEventType::CastSkill) {}
    std::shared_ptr<Skill> skill;
};

class InterruptSkillEvent : public SubCasterFSMEvent {
public:
    InterruptSkillEvent() : SubCasterFSMEvent(SubCasterFSMEventType::InterruptSkill) {}
};

class DeadEvent : public SubCasterFSMEvent {
public:
    explicit DeadEvent(float time) : SubCasterFSMEvent(SubCasterFSMEventType::Dead), deadTime(time) {}
    float deadTime;
};

using SubCasterMachine = VantorEngine::FSM::FiniteStateMachine<SubCaster*>;

class SubCasterFSMState : public SubCasterMachine::FSMState {
public:
    using SubCasterMachine::FSMState::FSMState;

protected:
    int _OnTick(float) override { return SubCasterStateType::Idle; }
};

class IdleState : public SubCasterFSMState {
public:
    explicit IdleState(SubCaster* subCaster) : SubCasterFSMState(subCaster, SubCasterStateType::Idle) {}

protected:
    int _OnTick(float) override { return StateType(); }
    int _OnEvent(VantorEngine::FSM::FSMEvent* e) override;
};

class MoveState : public SubCasterFSMState {
public:
    explicit MoveState(SubCaster* subCaster) : SubCasterFSMState(subCaster, SubCasterStateType::Move) {}

protected:
    void _OnEnter(VantorEngine::FSM::FSMEvent* e, int lastStateType) override;
    int _OnTick(float deltaTime) override;
    int _OnEvent(VantorEngine::FSM::FSMEvent* e) override;

private:
    void _SetDirection(const Platform::Vector3& direction, float time);
    void _SetPoint(const Platform::Vector3& point);
    Platform::Vector3 _CalculateCurPos(const Platform::Vector3& pos, float deltaTime) const;
    void _LineMove(float deltaTime);
    void _CurveMove(float deltaTime);

    float _lastCurveValue = 0;
    VantorEngine::Timer _moveTimer;
    Platform::Vector3 _moveDir;
    Platform::Vector3 _movePos;
    TrackType _trackType = TrackType::None;
};

class DeadState : public SubCasterFSMState {
public:
    explicit DeadState(SubCaster* subCaster) : SubCasterFSMState(subCaster, SubCasterStateType::Dead) {}

protected:
    void _OnEnter(VantorEngine::FSM::FSMEvent* e, int lastStateType) override;
    int _OnTick(float deltaTime) override;

private:
    VantorEngine::Timer _deadTimer;
};

class SubCasterFSM : public SubCasterMachine {
public:
    explicit SubCasterFSM(SubCaster* subCaster);
    // As newly made, without allocating: no current state, every state's fields as first set.
    void Renew();

protected:
    StatePtr _CreateState(int stateType) override;
    StatePtr _CreateDefaultState() override { return _states.at(SubCasterStateType::Default); }

private:
    std::map<int, StatePtr> _states;
};

}  // namespace Client::Skill
