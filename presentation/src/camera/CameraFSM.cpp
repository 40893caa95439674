/*
 * Drives a camera rig through a set of states, each of which turns events and ticks into the id of
 * the state to be in next. An event's own id doubles as the id of the state it leads to, and
 * returning StateType() means staying put. Follow and zoom share one placement routine, PlaceRig,
 * which computes a goal from the target and a pose and orders glides from the rig. The states hold
 * little of their own and read the follow settings from the rig on each tick, so changes to those
 * settings show without an event. The machine builds one object per state up front.
 */
#include "presentation/camera/CameraFSM.h"

#include <algorithm>
#include <cmath>

#include "presentation/PresentationMessages.h"
#include "presentation/camera/AdvancedCamera.h"

namespace VantorEngine {

using Platform::Quaternion;
using Platform::Vector3;

namespace {

constexpr float kDegToRad = 0.017453292f;
// The camera looks along +Z of its own frame, so turning this vector by a rotation gives the
// direction from the followed point back to the camera.
const Vector3 kBackward(0, 0, -1);

// The follow point pulled back into the vertical cylinder of the rig's absolute range.
Vector3 ClampToRange(const AdvancedCamera& rig, Vector3 point, float radius) {
    // FollowCenter is a ground-plane pair whose y is used as world z. The centre takes the point's
    // own height, so only the horizontal distance counts. With centre (0, 0), radius 5 and point
    // (6, 2, 8), the distance is 10 and the result is (3, 2, 4).
    if (!rig.FollowAbsoluteRange) return point;
    Vector3 centre(rig.FollowCenter.x, point.y, rig.FollowCenter.y);
    if (Vector3::Distance(point, centre) > radius) point = centre + (point - centre).normalized() * radius;
    return point;
}

// A pose in the rig's follow terms: the follow settings themselves or a zoom's blended pose.
struct Pose {
    float distance;
    Vector3 relativePosition;
    Quaternion rotation;  // the R of the follow step
};

// The follow step's placement of the rig for a pose; `translate` is the follow or the zoom
// translation.
template <class Translate>
void PlaceRig(AdvancedCamera& rig, const CameraTarget& target, const Pose& pose, Translate&& translate) {
    const Vector3 p = TargetPosition(target);
    const Quaternion q = TargetRotation(target);
    // Two modes: here the rig is both moved and turned. Otherwise the function falls through to
    // the lower part, which turns the rig where it stands and does not call translate.
    if (rig.FollowRelativeTargetPosition) {
        Vector3 point;
        Quaternion c;
        if (rig.FollowRelativeTargetRotation) {
            // With target rotation on, the offset is turned by the target alone, while the view
            // direction also takes the pose's rotation. With it off, the pose's rotation turns
            // both, and the target's heading has no effect.
            point = p + q * pose.relativePosition;
            c = q * pose.rotation;
        } else {
            point = p + pose.rotation * pose.relativePosition;
            c = pose.rotation;
        }
        translate(point, c * kBackward, rig.FollowSmoothTime);
        rig.RotateTo(c, rig.FollowSmoothTime);
        return;
    }
    // The rig aims at the target plus the offset, from wherever it is now. In this mode the pose's
    // distance and rotation are not used.
    Vector3 look = (p - rig.GetPosition()) + (rig.FollowRelativeTargetRotation ? q * pose.relativePosition : pose.relativePosition);
    // The double cross product leaves the part of world up that is perpendicular to look, which
    // keeps the horizon level. When look is vertical the inner product is zero and so is up.
    Vector3 up = Vector3::Cross(look, Vector3::Cross(Vector3::up(), look));
    rig.RotateTo(look.normalized(), up.normalized(), rig.FollowSmoothTime);
}

}  // namespace

// ---- base: events lead to their own state --------------------------------------------------

int CameraFSMState::_OnEvent(FSM::FSMEvent* e) {
    // A null event is treated as id 0. The listed ids are returned unchanged as the next state, so
    // event and state numbers must stay equal for these five. An id outside the list, such as
    // ZoomExit, leaves the state as it is.
    switch (e ? e->ID() : 0) {
        case CameraFSMEventType::Stay:
        case CameraFSMEventType::Follow:
        case CameraFSMEventType::Move:
        case CameraFSMEventType::Rotate:
        case CameraFSMEventType::Zoom: return e->ID();
        default: return StateType();
    }
}

int CameraFSMState::_OnTick(float) {
    // Default is just a starting point: its first tick moves on to Stay, while other states that
    // keep this version remain where they are.
    return StateType() == CameraFSMStateType::Default ? CameraFSMStateType::Stay : StateType();
}

// ---- follow ----------------------------------------------------------------------------------

CameraFollowState::CameraFollowState(AdvancedCamera* rig) : CameraFSMState(rig, CameraFSMStateType::Follow) { Follow(); }

// Orders one glide toward the current goal and reports whether there was a target. The constructor
// calls it as well, so the rig's follow fields must be readable by the time the machine is built.
bool CameraFollowState::Follow() {
    AdvancedCamera& rig = Rig();
    if (!HasTarget(rig.FollowTarget)) return false;
    Pose pose{rig.FollowDistance, rig.FollowRelativePosition, rig.FollowRelativeRotation * rig.RelativeTargetRotation};
    PlaceRig(rig, rig.FollowTarget, pose, [&rig](const Vector3& point, const Vector3& dir, float smoothTime) {
        // The range bounds the followed point, and the pull back by FollowDistance comes after.
        // The camera itself may therefore stand outside the cylinder by up to that distance.
        rig.TranslateTo(ClampToRange(rig, point, rig.FollowRange) + dir * rig.FollowDistance, smoothTime);
    });
    return true;
}

int CameraFollowState::Tick(float deltaTime) {
    // The goal is renewed before the base tick so that a moving target is pursued. Losing the
    // target ends the state at once.
    if (!Follow()) return CameraFSMStateType::Stay;
    return CameraFSMState::Tick(deltaTime);
}

int CameraFollowState::_OnEvent(FSM::FSMEvent* e) {
    // A Follow event while already following applies changed settings right away instead of
    // waiting for the next tick.
    if (e && e->ID() == CameraFSMEventType::Follow) return Follow() ? StateType() : CameraFSMStateType::Stay;
    return CameraFSMState::_OnEvent(e);
}

// ---- move ------------------------------------------------------------------------------------

void CameraMoveState::Take(FSM::FSMEvent* e) {
    // The cast yields null for a null event or one of another type, and the previous destination
    // and time then stay in force.
    if (auto* move = dynamic_cast<CameraMoveEvent*>(e)) {
        _destination = move->Destination;
        _movingTime = move->MovingTime;
    }
}

void CameraMoveState::_OnEnter(FSM::FSMEvent* e, int) { Take(e); }

int CameraMoveState::_OnEvent(FSM::FSMEvent* e) {
    const int id = e ? e->ID() : 0;
    if (id == CameraFSMEventType::Move) {
        Take(e);
        return StateType();
    }
    // Move and rotate do not interrupt each other: a Rotate event is swallowed here, as a Move
    // event is in the rotate state. Stay, Follow and Zoom still get through by way of the base.
    if (id == CameraFSMEventType::Rotate) return StateType();
    return CameraFSMState::_OnEvent(e);
}

int CameraMoveState::_OnTick(float) {
    AdvancedCamera& rig = Rig();
    // Arrival is tested with a small tolerance because float positions rarely match exactly. Until
    // then the glide is ordered anew on each tick.
    if (Vector3::Distance(rig.GetPosition(), _destination) <= 1e-4f) return CameraFSMStateType::Stay;
    rig.TranslateTo(_destination, _movingTime);
    return StateType();
}

// ---- rotate ----------------------------------------------------------------------------------

void CameraRotateState::Take(FSM::FSMEvent* e) {
    auto* rotate = dynamic_cast<CameraRotateEvent*>(e);
    if (!rotate) return;
    _axis = rotate->axis;
    _rotationSpeed = rotate->rotationSpeed;
    _target = rotate->target;
    // The orbit starts from where the rig stands when the event arrives. Without a target the
    // offset is left alone, since _OnTick then spins the rig in place.
    if (HasTarget(_target)) _offsetX = Rig().GetPosition() - TargetPosition(_target);
}

void CameraRotateState::_OnEnter(FSM::FSMEvent* e, int) { Take(e); }

int CameraRotateState::_OnEvent(FSM::FSMEvent* e) {
    const int id = e ? e->ID() : 0;
    if (id == CameraFSMEventType::Rotate) {
        Take(e);
        return StateType();
    }
    if (id == CameraFSMEventType::Move) return StateType();
    return CameraFSMState::_OnEvent(e);
}

int CameraRotateState::_OnTick(float) {
    AdvancedCamera& rig = Rig();
    // With a target, the stored offset itself is turned about world up, which keeps the distance
    // constant, and _axis is ignored. A speed of 0.3 turns it by an angle of 3 each tick. The
    // position is set before LookAt so that the aim is taken from the new place. This state does
    // not end by itself; an event has to end it.
    if (HasTarget(_target)) {
        // Per tick, not scaled by time.
        _offsetX = Quaternion::AngleAxis(_rotationSpeed * 10.0f, Vector3::up()) * _offsetX;
        const Vector3 centre = TargetPosition(_target);
        rig.SetPosition(centre + _offsetX);
        rig.LookAt(centre);
    } else {
        rig.Rotate(_axis, _rotationSpeed, Platform::Space::Self);
    }
    return StateType();
}

// ---- zoom ------------------------------------------------------------------------------------

void CameraZoomState::Retarget(const CameraZoomDirectionEvent& e) {
    // Restarts blend and hold for a new event but leaves _exitState and nextEvent alone, so a zoom
    // retargeted midway still returns to the state it was entered from. A negative hold counts as
    // none.
    _direction = e.Direction;
    _zoomData = e.ZoomDirectionData;
    _target = e.Target;
    _exitWhenExceed = e.AutoExit;
    _timer.Redefine(e.Time);
    _holdTimer.Redefine(std::max(0.0f, e.HoldTime));
}

void CameraZoomState::_OnEnter(FSM::FSMEvent* e, int lastStateType) {
    auto* zoom = dynamic_cast<CameraZoomDirectionEvent*>(e);
    if (!zoom) return;
    nextEvent = zoom->AotuNextEvent;
    Retarget(*zoom);
    // Remembers where the zoom came from, which ExitMapping later turns into the state to return
    // to.
    _exitState = lastStateType;
}

int CameraZoomState::ExitMapping() const {
    switch (_exitState) {
        case CameraFSMStateType::Follow: return CameraFSMStateType::Follow;
        case CameraFSMStateType::Rotate: return CameraFSMStateType::Rotate;
        default: return CameraFSMStateType::Stay;  // a zoom never returns to Move
    }
}

int CameraZoomState::_OnEvent(FSM::FSMEvent* e) {
    // Stay and Rotate leave at once, and ZoomExit leaves at once to the remembered state. Follow
    // differs: it only records Follow as the exit and lets the running blend and hold finish. Move
    // falls to the default and is ignored.
    switch (e ? e->ID() : 0) {
        case CameraFSMEventType::Stay:
            _exitState = CameraFSMStateType::Stay;
            _exitWhenExceed = true;
            return CameraFSMStateType::Stay;
        case CameraFSMEventType::Follow:
            _exitState = CameraFSMStateType::Follow;
            _exitWhenExceed = true;
            return StateType();
        case CameraFSMEventType::Rotate:
            _exitState = CameraFSMStateType::Rotate;
            _exitWhenExceed = true;
            return CameraFSMStateType::Rotate;
        case CameraFSMEventType::Zoom:
            if (auto* zoom = dynamic_cast<CameraZoomDirectionEvent*>(e)) Retarget(*zoom);
            return StateType();
        case CameraFSMEventType::ZoomExit:
            _exitWhenExceed = true;
            return ExitMapping();
        default: return StateType();
    }
}

void CameraZoomState::Blend(float t) {
    const AdvancedCamera& rig = Rig();
    ZoomData follow{rig.FollowDistance, rig.FollowRelativePosition, rig.FollowRelativeRotation};
    // To runs from the follow pose to the zoom pose; the other direction runs back. With follow
    // distance 10, zoom distance 4 and t = 0.25, To gives 8.5 and the other direction gives 5.5.
    const ZoomData& a = _direction == ZoomTargetDirection::To ? follow : _zoomData;
    const ZoomData& b = _direction == ZoomTargetDirection::To ? _zoomData : follow;
    _currentPose.FollowDistance = a.FollowDistance + (b.FollowDistance - a.FollowDistance) * t;
    _currentPose.FollowRelativePosition = Vector3::Lerp(a.FollowRelativePosition, b.FollowRelativePosition, t);
    _currentPose.FollowRelativeRotation = Quaternion::Slerp(a.FollowRelativeRotation, b.FollowRelativeRotation, t);
}

void CameraZoomState::Place(const CameraTarget& target) {
    AdvancedCamera& rig = Rig();
    Pose pose{_currentPose.FollowDistance, _currentPose.FollowRelativePosition, _currentPose.FollowRelativeRotation};
    PlaceRig(rig, target, pose, [this, &rig](const Vector3& point, const Vector3& dir, float smoothTime) {
        float radius = rig.FollowRange;
        // Without a bound camera there is no view width to gain.
        if (rig.FollowAbsoluteRange && rig.GetCamera()) {
            // Rotation does not change length, so m1 is the normal follow distance and m2 the
            // blended one. A closer camera sees less to each side, so the point may go further out
            // by the half width lost. For distances 10 and 4, a field of view of 60 and an aspect
            // of 1.5, that is 6 * 0.577 * 1.5, about 5.2. A zoom further out leaves the radius
            // unchanged.
            float m1 = ((rig.FollowRelativeRotation * rig.RelativeTargetRotation) * kBackward * rig.FollowDistance).magnitude();
            float m2 = (dir * _currentPose.FollowDistance).magnitude();
            if (m1 > m2) radius += (m1 - m2) * std::tan(rig.FOV() * kDegToRad / 2.0f) * rig.GetCamera()->aspect();
        }
        rig.TranslateTo(ClampToRange(rig, point, radius) + dir * _currentPose.FollowDistance, smoothTime);
    });
}

int CameraZoomState::_OnTick(float deltaTime) {
    AdvancedCamera& rig = Rig();
    // The event's own target comes first and the rig's follow target is the fallback. With
    // neither, the zoom ends at once.
    CameraTarget target = HasTarget(_target) ? _target : rig.FollowTarget;
    if (!HasTarget(target)) return ExitMapping();
    if (_timer.IsNotExceed()) {
        _timer.Increase(deltaTime);
        Blend(_timer.CurrentNormalized());
        Place(target);
    }
    // The hold starts counting once the blend is over. The tick that ends the blend gives its full
    // deltaTime to the hold too.
    if (_timer.IsExceed() && _holdTimer.Increase(deltaTime)) {
        if (nextEvent) {
            // The local copy keeps the event alive while nextEvent, which may be its last owner,
            // is replaced by the event's own successor. Queued zooms run before the exit flag is
            // looked at; with neither a queue nor the flag, the zoom stays until an event ends it.
            std::shared_ptr<CameraZoomDirectionEvent> next = nextEvent;
            Retarget(*next);
            nextEvent = next->AotuNextEvent;
        } else if (_exitWhenExceed) {
            return ExitMapping();
        }
    }
    return StateType();
}

// ---- side scroll -----------------------------------------------------------------------------

void CameraSideScrollTargetState::_OnEnter(FSM::FSMEvent*, int) { _inited = false; }

int CameraSideScrollTargetState::_OnTick(float) {
    AdvancedCamera& rig = Rig();
    if (!HasTarget(rig.FollowTarget)) return CameraFSMStateType::Stay;
    const Vector3 offset = rig.FollowRelativePosition + (rig.FollowRelativeRotation * kBackward) * rig.FollowDistance;
    // The first tick after entering jumps to the offset and fixes the rotation; later ticks change
    // just the position.
    if (!_inited) {
        rig.SetPosition(offset);
        rig.SetRotation(rig.FollowRelativeRotation);
        _inited = true;
    }
    const Vector3 p = TargetPosition(rig.FollowTarget);
    // The target's z is replaced by 0, so the depth comes from the offset alone. A target at (3,
    // 1, 7) with offset (0, 2, -10) gives (3, 3, -10).
    rig.TranslateTo(Vector3(p.x, p.y, 0) + offset, rig.FollowSmoothTime);
    return StateType();
}

// ---- machine ---------------------------------------------------------------------------------

CameraFSM::CameraFSM(AdvancedCamera* content) : CameraFSMBase(content) {
    _states[CameraFSMStateType::Default] = std::make_shared<CameraFSMState>(content, CameraFSMStateType::Default);
    _states[CameraFSMStateType::Stay] = std::make_shared<CameraStayState>(content);
    _states[CameraFSMStateType::Follow] = std::make_shared<CameraFollowState>(content);
    _states[CameraFSMStateType::Move] = std::make_shared<CameraMoveState>(content);
    _states[CameraFSMStateType::Rotate] = std::make_shared<CameraRotateState>(content);
    _states[CameraFSMStateType::Zoom] = std::make_shared<CameraZoomState>(content);
    _states[CameraFSMStateType::SideScroll] = std::make_shared<CameraSideScrollTargetState>(content);
}

CameraFSM::StatePtr CameraFSM::_CreateState(int stateType) {
    return _CreateMappedState(_states, stateType, Client::PresentationMessages::CameraFsmName);
}

CameraFSM::StatePtr CameraFSM::_CreateDefaultState() { return _states.at(CameraFSMStateType::Default); }

}  // namespace VantorEngine
