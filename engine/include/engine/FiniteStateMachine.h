#pragma once
// The state machines of the game: states numbered by int types (0 the default), events with int
// ids, and states whose tick and event handlers answer with the type that should be current
// next. Every change leaves the old state (told the next type and the cause) and enters the new
// one (told the previous type and the cause).
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Console.h"
#include "engine/EngineMessages.h"

namespace VantorEngine::FSM {

// Each machine derives its own holder and adds positive event ids.
struct FSMEventType {
    static constexpr int Default = 0;
    static constexpr int Reset = -1;
    static constexpr int Tick = -2;
};

// Each machine derives its own holder and adds positive state types.
struct FSMStateType {
    static constexpr int Default = 0;
};

class FSMEvent {
public:
    explicit FSMEvent(int id) : ID_(id) {}
    virtual ~FSMEvent() = default;
    int ID() const { return ID_; }

private:
    int ID_;
};

class ResetEvent : public FSMEvent {
public:
    ResetEvent() : FSMEvent(FSMEventType::Reset) {}
};

class TickEvent : public FSMEvent {
public:
    TickEvent() : FSMEvent(FSMEventType::Tick) {}
    // Delta time of the tick that caused the change.
    float DeltaTime = 0;
};

// T: the owner that every state acts on (usually a pointer to it; the machine lives inside
// its owner).
template <class T>
class FiniteStateMachine {
public:
    class FSMState {
    public:
        FSMState(T content, int stateType) : Content_(std::move(content)), StateType_(stateType) {}
        virtual ~FSMState() = default;

        const T& Content() const { return Content_; }
        int StateType() const { return StateType_; }

        // The event may be absent (a forced change passes none).
        virtual void Enter(FSMEvent* e, int lastStateType) { _OnEnter(e, lastStateType); }
        virtual void Exit(FSMEvent* e, int nextStateType) { _OnExit(e, nextStateType); }
        virtual int Input(FSMEvent* e) { return _OnEvent(e); }
        virtual int Tick(float deltaTime) { return _OnTick(deltaTime); }

    protected:
        virtual void _OnEnter(FSMEvent* e, int lastStateType) {}
        virtual void _OnExit(FSMEvent* e, int nextStateType) {}
        virtual int _OnEvent(FSMEvent* e) { return StateType_; }
        virtual int _OnTick(float deltaTime) { return StateType_; }

    private:
        T Content_;
        int StateType_;
    };

    using StatePtr = std::shared_ptr<FSMState>;

    explicit FiniteStateMachine(T content) : Content_(std::move(content)) {}
    virtual ~FiniteStateMachine() = default;
    FiniteStateMachine(const FiniteStateMachine&) = delete;
    FiniteStateMachine& operator=(const FiniteStateMachine&) = delete;

    const T& Content() const { return Content_; }
    FSMState* CurrentState() const { return CurrentState_.get(); }
    int CurrentStateType() const { return CurrentStateType_; }

    void Reset() { ChangeState(FSMStateType::Default, &_resetEvent); }

    // True when the event caused a successful change.
    bool Input(FSMEvent* e) {
        if (!CurrentState_) return false;
        StatePtr current = CurrentState_;
        int next = current->Input(e);
        // The handler may have changed the state itself; compare with what is current now.
        if (!CurrentState_ || next == CurrentState_->StateType()) return false;
        return ChangeState(next, e);
    }

    // True when the tick caused a successful change.
    bool Tick(float deltaTime) {
        if (!CurrentState_) return false;
        StatePtr current = CurrentState_;
        int before = current->StateType();
        int next = current->Tick(deltaTime);
        if (!CurrentState_ || CurrentState_->StateType() != before) {
            Console::LogWarning(Messages::FsmChangeWhileTicking);
            return false;
        }
        if (next == before) return false;
        _tickEvent.DeltaTime = deltaTime;
        return ChangeState(next, &_tickEvent);
    }

    // Leaves the current state (also when the type is the same) and enters the new one; false,
    // and no state, when none could be made for the type.
    bool ChangeState(int nextStateType, FSMEvent* e) {
        int lastStateType = 0;
        if (StatePtr current = CurrentState_) {
            lastStateType = current->StateType();
            current->Exit(e, nextStateType);
        }
        CurrentState_ = _CreateState(nextStateType);
        CurrentStateType_ = CurrentState_ ? CurrentState_->StateType() : 0;
        if (!CurrentState_) return false;
        CurrentState_->Enter(e, lastStateType);
        return true;
    }

    // Drops the current state without leaving it.
    void Disable() {
        CurrentStateType_ = 0;
        CurrentState_.reset();
    }
    bool IsValid() const { return static_cast<bool>(CurrentState_); }

protected:
    virtual StatePtr _CreateState(int stateType) { return _CreateDefaultState(); }
    virtual StatePtr _CreateDefaultState() { return std::make_shared<FSMState>(Content_, FSMStateType::Default); }

    // The lookup that machines with one state object per type use in their _CreateState: an
    // unknown type logs "<machineName> : create state failed, stateType :<type>" and falls
    // back to the base behaviour (the default state).
    StatePtr _CreateMappedState(const std::map<int, StatePtr>& states, int stateType, std::string_view machineName) {
        auto it = states.find(stateType);
        if (it != states.end()) return it->second;
        Console::LogWarning(LogText(std::string(machineName) + Messages::FsmCreateStateFailed + std::to_string(stateType)));
        return FiniteStateMachine::_CreateState(stateType);
    }

private:
    ResetEvent _resetEvent;
    TickEvent _tickEvent;
    T Content_;
    StatePtr CurrentState_;
    // The current state's type kept beside it: asking for it, as every frame does of every
    // character, then reads no state object.
    int CurrentStateType_ = 0;
};

}  // namespace VantorEngine::FSM
