/*
 * Drives a sub-caster through idle, move and dead states. The move event sent by SubCaster::Start
 * leads from idle to move, where the template's track type decides direction, end point and
 * duration, and each tick writes a new position back to the sub-caster. An expired timer or a stop
 * event returns it to idle, while a dead event leads to a timed Destroy. A handler answers with
 * its own StateType() to stay and with another type to change.
 */
#include "skills/SubCasterFSM.h"

#include <cmath>

#include "skills/SubCaster.h"
#include "staticdata/DataClasses.h"

namespace Client::Skill {

namespace {
using Type = SubCasterStateType;
using EventType = SubCasterFSMEventType;
}  // namespace

// Stop events are ignored here, since an idle sub-caster has no move to end.
int IdleState::_OnEvent(VantorEngine::FSM::FSMEvent* e) {
    if (!e) return StateType();
    if (e->ID() == EventType::Move) return Type::Move;
    if (e->ID() == EventType::Dead) return Type::Dead;
    return StateType();
}

// Move.
void MoveState::_OnEnter(VantorEngine::FSM::FSMEvent*, int) {
    // The lift of an earlier move must not survive, or the first step of _CurveMove would subtract
    // it from a position that does not contain it.
    _lastCurveValue = 0;
    SubCaster* s = Content();
    const auto& t = s->Template();
    if (!t) return;
    switch (t->trackType) {
        case TrackType::Position:
            _SetPoint(s->PositionTarget);
            break;
        case TrackType::Direction:
            _SetDirection(s->DirectionTarget, t->effectTime);
            break;
        case TrackType::Target:
            // The target only decides between point and direction. The point itself was fixed by
            // _InitPosition and does not follow the target afterwards.
            if (s->Target()) _SetPoint(s->PositionTarget);
            else _SetDirection(s->DirectionTarget, t->effectTime);
            break;
        case TrackType::FollowTarget:
            // Direction and point are aimed anew in every tick.
            _moveTimer.Redefine(t->effectTime);
            break;
        default:
            break;
    }
}

// Needs a template, which _OnEnter has checked. With d.x = -6 and a speed of 3 the move lasts 2
// seconds, whatever y and z are. The test for d.x == 0 also keeps 0 / 0 out of the timer.
void MoveState::_SetPoint(const Platform::Vector3& point) {
    SubCaster* s = Content();
    const Platform::Vector3 d = point - s->GetActorPosition();
    _moveDir = d.normalized();
    // Only the distance along the lane sets the move's duration.
    _moveTimer.Redefine(d.x == 0 ? 0.0f : std::fabs(d.x / s->Template()->moveSpeed));
    _movePos = point;
    _trackType = TrackType::Position;
}

void MoveState::_SetDirection(const Platform::Vector3& direction, float time) {
    _moveDir = direction.normalized();
    _moveTimer.Redefine(time);
    _trackType = TrackType::Direction;
}

int MoveState::_OnTick(float deltaTime) {
    SubCaster* s = Content();
    if (_moveTimer.Increase(deltaTime)) return Type::Idle;
    const auto& t = s->Template();
    if (!t) return StateType();
    if (t->trackType == TrackType::FollowTarget) {
        if (auto target = s->Target()) {
            // The track type set here controls clamping in _CalculateCurPos: with a target the
            // step stops at its point, without one the sub-caster flies on along DirectionTarget.
            _trackType = TrackType::Position;
            _movePos = target->GetActorPosition() + target->GetActorRotation() * t->positionTarget;
            _moveDir = (_movePos - s->GetActorPosition()).normalized();
        } else {
            _trackType = TrackType::Direction;
            _moveDir = s->DirectionTarget.normalized();
        }
    }
    // A curve move without keys has no height to add and flies as a line.
    if (t->moveType == MoveType::Line || (t->moveType == MoveType::Curve && !s->MoveCurve())) _LineMove(deltaTime);
    else if (t->moveType == MoveType::Curve) _CurveMove(deltaTime);
    return StateType();
}

int MoveState::_OnEvent(VantorEngine::FSM::FSMEvent* e) {
    if (!e) return StateType();
    if (e->ID() == EventType::StopMove) return Type::Idle;
    if (e->ID() == EventType::Dead) return Type::Dead;
    return StateType();
}

Platform::Vector3 MoveState::_CalculateCurPos(const Platform::Vector3& pos, float deltaTime) const {
    SubCaster* s = Content();
    Platform::Vector3 next = pos + _moveDir * (s->Template()->moveSpeed * deltaTime);
    if (_trackType == TrackType::Position) {
        // Never past the point; an axis without motion takes the point's coordinate at once.
        auto clamp = [](float dir, float value, float target) {
            // Moving up from 4.8 by 0.4 gives 5.2, which is past a target of 5 and becomes 5.
            // Moving down, the same holds for values below the target.
            if ((dir >= 0 && value >= target) || (dir <= 0 && value <= target)) return target;
            return value;
        };
        next.x = clamp(_moveDir.x, next.x, _movePos.x);
        next.y = clamp(_moveDir.y, next.y, _movePos.y);
        next.z = clamp(_moveDir.z, next.z, _movePos.z);
    }
    return next;
}

void MoveState::_LineMove(float deltaTime) {
    SubCaster* s = Content();
    const Platform::Vector3 next = _CalculateCurPos(s->GetActorPosition(), deltaTime);
    // LookAt measures from the current position, so it must run before SetPosition; afterwards the
    // difference would be zero and the rotation would never change.
    s->LookAt(next);
    s->SetPosition(next);
}

void MoveState::_CurveMove(float deltaTime) {
    SubCaster* s = Content();
    // The point is approached on the straight path below the lift: clamped with the lift, an
    // axis at the point's height would drop the lift again in every step.
    const Platform::Vector3 up = Platform::Vector3::up();
    // At height 3 with a last lift of 2 the straight path is at 1. If the step stays level and the
    // curve now gives 2.5, the new height is 3.5.
    Platform::Vector3 next = _CalculateCurPos(s->GetActorPosition() - up * _lastCurveValue, deltaTime);
    // An endless move has no progress to give the curve.
    const float progress = _moveTimer.IsPositiveFinity() ? _moveTimer.CurrentNormalized() : 0.0f;
    // The curve exists here, because _OnTick sends a curve move without one to _LineMove.
    const float value = s->MoveCurve()->Evaluate(progress);
    next = next + up * value;
    _lastCurveValue = value;
    s->LookAt(next);
    s->SetPosition(next);
}

// Dead.
void DeadState::_OnEnter(VantorEngine::FSM::FSMEvent* e, int) {
    // Entered without a DeadEvent, the delay is zero.
    auto* dead = dynamic_cast<DeadEvent*>(e);
    _deadTimer.Redefine(dead ? dead->deadTime : 0.0f);
}

int DeadState::_OnTick(float deltaTime) {
    if (!_deadTimer.Increase(deltaTime)) return StateType();
    // Destroy is called directly and not Finish, so this way out releases no finish effects.
    Content()->Destroy();
    return Type::Idle;
}

// Machine.
SubCasterFSM::SubCasterFSM(SubCaster* subCaster) : SubCasterMachine(subCaster) {
    // One idle object serves both Idle and Default, so the machine rests in the same state under
    // either key.
    auto idle = std::make_shared<IdleState>(subCaster);
    _states[Type::Idle] = idle;
    _states[Type::Move] = std::make_shared<MoveState>(subCaster);
    _states[Type::Dead] = std::make_shared<DeadState>(subCaster);
    _states[Type::Default] = idle;
}

// Lets a pooled sub-caster keep its machine. The move and dead states are overwritten in place
// with fresh ones, so the pointers in _states stay valid and stale timers and directions are gone.
// The machine is disabled first, and SubCaster::Reset calls Reset right after.
void SubCasterFSM::Renew() {
    Disable();
    SubCaster* subCaster = Content();
    static_cast<MoveState&>(*_states.at(Type::Move)) = MoveState(subCaster);
    static_cast<DeadState&>(*_states.at(Type::Dead)) = DeadState(subCaster);
}

SubCasterFSM::StatePtr SubCasterFSM::_CreateState(int stateType) {
    return _CreateMappedState(_states, stateType, "SubCasterFSM");
}

}  // namespace Client::Skill
