#pragma once
// The camera rig's state machine: Stay, Follow (a target from a fixed offset), Move (glide to
// a point), Rotate (orbit a target or spin in place), Zoom (blend to a close-up pose, hold,
// optionally chain a second blend and return to where it came from) and a side scroll that no
// event leads into. The rig's operations send the events; its update ticks the machine.
#include <map>
#include <memory>

#include "engine/FiniteStateMachine.h"
#include "engine/Timer.h"
#include "platform/Math.h"
#include "presentation/camera/TransformActor.h"

namespace VantorEngine {

class AdvancedCamera;

enum class ZoomTargetDirection { From = 0, To = 1 };

// A camera pose in the terms of the rig's follow settings.
struct ZoomData {
    float FollowDistance = 0;
    Platform::Vector3 FollowRelativePosition = Platform::Vector3::zero();
    Platform::Quaternion FollowRelativeRotation = Platform::Quaternion(0, 0, 0, 0);
};

struct CameraFSMEventType : FSM::FSMEventType {
    static constexpr int Stay = 1;
    static constexpr int Follow = 2;
    static constexpr int Move = 3;
    static constexpr int Rotate = 4;
    static constexpr int Zoom = 5;
    static constexpr int ZoomExit = 6;
    static constexpr int SideScroll = 7;
};

struct CameraFSMStateType : FSM::FSMStateType {
    static constexpr int Stay = 1;
    static constexpr int Follow = 2;
    static constexpr int Move = 3;
    static constexpr int Rotate = 4;
    static constexpr int Zoom = 5;
    static constexpr int AutoZoom = 6;  // no state object
    static constexpr int SideScroll = 7;
};

class CameraFSMEvent : public FSM::FSMEvent {
public:
    explicit CameraFSMEvent(int type) : FSMEvent(type) {}
};

class CameraStayEvent : public CameraFSMEvent {
public:
    CameraStayEvent() : CameraFSMEvent(CameraFSMEventType::Stay) {}
};

class CameraFollowEvent : public CameraFSMEvent {
public:
    CameraFollowEvent() : CameraFSMEvent(CameraFSMEventType::Follow) {}
};

class CameraMoveEvent : public CameraFSMEvent {
public:
    CameraMoveEvent() : CameraFSMEvent(CameraFSMEventType::Move) {}
    Platform::Vector3 Destination;
    float MovingTime = 0;
};

class CameraRotateEvent : public CameraFSMEvent {
public:
    CameraRotateEvent() : CameraFSMEvent(CameraFSMEventType::Rotate) {}
    Platform::Vector3 axis;
    float rotationSpeed = 0;
    CameraTarget target;
};

class CameraZoomDirectionEvent : public CameraFSMEvent {
public:
    CameraZoomDirectionEvent() : CameraFSMEvent(CameraFSMEventType::Zoom) {}
    ZoomData ZoomDirectionData;
    CameraTarget Target;
    bool AutoExit = false;
    float Time = 0;
    float HoldTime = 0;
    ZoomTargetDirection Direction = ZoomTargetDirection::To;
    // The zoom that follows when this one's blend and hold end.
    std::shared_ptr<CameraZoomDirectionEvent> AotuNextEvent;
};

class CameraZoomExitEvent : public CameraFSMEvent {
public:
    CameraZoomExitEvent() : CameraFSMEvent(CameraFSMEventType::ZoomExit) {}
};

class CameraSideScrollTargetEvent : public CameraFSMEvent {
public:
    CameraSideScrollTargetEvent() : CameraFSMEvent(CameraFSMEventType::SideScroll) {}
};

using CameraFSMBase = FSM::FiniteStateMachine<AdvancedCamera*>;

// The default state, and the base of the others: events lead to their own state; its tick
// enters Stay.
class CameraFSMState : public CameraFSMBase::FSMState {
public:
    CameraFSMState(AdvancedCamera* rig, int stateType) : FSMState(rig, stateType) {}

protected:
    AdvancedCamera& Rig() const { return *Content(); }
    int _OnEvent(FSM::FSMEvent* e) override;
    int _OnTick(float deltaTime) override;
};

class CameraStayState : public CameraFSMState {
public:
    explicit CameraStayState(AdvancedCamera* rig) : CameraFSMState(rig, CameraFSMStateType::Stay) {}
};

class CameraFollowState : public CameraFSMState {
public:
    explicit CameraFollowState(AdvancedCamera* rig);
    int Tick(float deltaTime) override;
    // Places the rig behind its follow target; false only without a target.
    bool Follow();

protected:
    int _OnEvent(FSM::FSMEvent* e) override;
};

class CameraMoveState : public CameraFSMState {
public:
    explicit CameraMoveState(AdvancedCamera* rig) : CameraFSMState(rig, CameraFSMStateType::Move) {}

protected:
    void _OnEnter(FSM::FSMEvent* e, int lastStateType) override;
    void _OnExit(FSM::FSMEvent*, int) override {}
    int _OnEvent(FSM::FSMEvent* e) override;
    int _OnTick(float deltaTime) override;

private:
    void Take(FSM::FSMEvent* e);
    Platform::Vector3 _destination;
    float _movingTime = 0;
};

class CameraRotateState : public CameraFSMState {
public:
    explicit CameraRotateState(AdvancedCamera* rig) : CameraFSMState(rig, CameraFSMStateType::Rotate) {}

protected:
    void _OnEnter(FSM::FSMEvent* e, int lastStateType) override;
    int _OnEvent(FSM::FSMEvent* e) override;
    int _OnTick(float deltaTime) override;

private:
    void Take(FSM::FSMEvent* e);
    Platform::Vector3 _axis;
    CameraTarget _target;
    float _rotationSpeed = 0;
    Platform::Vector3 _offsetX = Platform::Vector3(5, 0, 0);
};

class CameraZoomState : public CameraFSMState {
public:
    explicit CameraZoomState(AdvancedCamera* rig) : CameraFSMState(rig, CameraFSMStateType::Zoom) {}

protected:
    void _OnEnter(FSM::FSMEvent* e, int lastStateType) override;
    int _OnEvent(FSM::FSMEvent* e) override;
    int _OnTick(float deltaTime) override;

private:
    void Retarget(const CameraZoomDirectionEvent& e);
    int ExitMapping() const;
    void Blend(float t);
    void Place(const CameraTarget& target);

    std::shared_ptr<CameraZoomDirectionEvent> nextEvent;
    ZoomData _zoomData;
    ZoomData _currentPose;
    ZoomTargetDirection _direction = ZoomTargetDirection::To;
    int _exitState = 0;
    Timer _timer;
    Timer _holdTimer;
    CameraTarget _target;
    bool _exitWhenExceed = false;
};

class CameraSideScrollTargetState : public CameraFSMState {
public:
    explicit CameraSideScrollTargetState(AdvancedCamera* rig) : CameraFSMState(rig, CameraFSMStateType::SideScroll) {}

protected:
    void _OnEnter(FSM::FSMEvent* e, int lastStateType) override;
    void _OnExit(FSM::FSMEvent*, int) override {}
    int _OnTick(float deltaTime) override;

private:
    bool _inited = false;
};

class CameraFSM : public CameraFSMBase {
public:
    explicit CameraFSM(AdvancedCamera* content);

protected:
    StatePtr _CreateState(int stateType) override;
    StatePtr _CreateDefaultState() override;

private:
    std::map<int, StatePtr> _states;
};

}  // namespace VantorEngine
