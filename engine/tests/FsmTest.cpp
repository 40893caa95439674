/*
 * Checks the order, events and state types that a finite state machine reports as it enters,
 * leaves, ticks and feeds input to its states. Recording states append each enter and exit to the
 * shared Owner, and tests compare that list as a whole. Tests steer a machine through the answers
 * and hooks of its states, then clear the list before the step under test so that earlier
 * transitions do not count. Smaller machines cover the tick event's payload and factories that
 * make no state.
 */
#include "engine/FiniteStateMachine.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "testsupport/EngineTest.h"

namespace {

using namespace VantorEngine::FSM;

struct Owner {
    std::vector<std::string> calls;
};

using Machine = FiniteStateMachine<Owner*>;

// Logs each transition with its event id and the neighbouring state type. The hooks let a test act
// from inside a callback; onEnter and onExit run after the log entry is written.
class RecordingState : public Machine::FSMState {
public:
    RecordingState(Owner* owner, int type) : FSMState(owner, type) {}
    // The value lies outside the types 0 to 3 used here, so it cannot be mistaken for a real
    // answer.
    int tickAnswer = -100;  // -100: stay
    int eventAnswer = -100;
    std::function<void()> onTick;
    std::function<void()> onEnter;
    std::function<void()> onExit;

protected:
    void _OnEnter(FSMEvent* e, int last) override {
        Content()->calls.push_back("enter " + std::to_string(StateType()) + " e=" + Id(e) + " last=" +
                                   std::to_string(last));
        if (onEnter) onEnter();
    }
    void _OnExit(FSMEvent* e, int next) override {
        Content()->calls.push_back("exit " + std::to_string(StateType()) + " e=" + Id(e) + " next=" +
                                   std::to_string(next));
        if (onExit) onExit();
    }
    int _OnTick(float dt) override {
        // The hook runs before the answer is worked out, so a test can change the state in the
        // middle of a tick.
        if (onTick) onTick();
        return tickAnswer == -100 ? StateType() : tickAnswer;
    }
    int _OnEvent(FSMEvent* e) override { return eventAnswer == -100 ? StateType() : eventAnswer; }

private:
    static std::string Id(FSMEvent* e) { return e ? std::to_string(e->ID()) : "none"; }
};

// One state object per type, made once; the map pattern of the game's machines.
class TestMachine : public Machine {
public:
    // Types 1 to 3 are made before entry 0 because entry 0 may share one of them. With defaultType
    // 1, states[0] and states[1] are the same object, and its StateType() is 1.
    explicit TestMachine(Owner* owner, int defaultType = 0) : Machine(owner) {
        for (int type = 1; type <= 3; ++type) states[type] = std::make_shared<RecordingState>(owner, type);
        states[0] = defaultType == 0 ? std::make_shared<RecordingState>(owner, 0) : states[defaultType];
    }
    // The cast holds because the constructor fills the map with RecordingState objects only; at()
    // throws for a type outside 0 to 3.
    RecordingState& state(int type) { return static_cast<RecordingState&>(*states.at(type)); }
    std::map<int, StatePtr> states;

protected:
    // The name passed here is the prefix of the warning logged for an unmapped type.
    StatePtr _CreateState(int stateType) override { return _CreateMappedState(states, stateType, "TestFSM"); }
    StatePtr _CreateDefaultState() override { return states.at(0); }
};

class FsmTest : public TestSupport::EngineTest {
protected:
    Owner owner;
};

TEST_F(FsmTest, NewMachineHasNoState) {
    TestMachine m(&owner);
    FSMEvent e(7);
    EXPECT_FALSE(m.IsValid());
    // Type 0 is also the answer when there is no state, so IsValid is needed to tell that apart
    // from being in state 0.
    EXPECT_EQ(m.CurrentStateType(), 0);
    EXPECT_FALSE(m.Tick(0.1f));
    EXPECT_FALSE(m.Input(&e));
    EXPECT_EQ(m.Content(), &owner);
}

TEST_F(FsmTest, ResetLeavesWithTheResetEventAndEntersStateZero) {
    TestMachine m(&owner);
    FSMEvent go(5);
    ASSERT_TRUE(m.ChangeState(3, &go));
    owner.calls.clear();
    m.Reset();
    // Reset passes the same event, with id -1, to both the state being left and the one being
    // entered. The go event from earlier does not appear.
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"exit 3 e=-1 next=0", "enter 0 e=-1 last=3"}));
    EXPECT_EQ(m.CurrentStateType(), 0);

    TestMachine sub(&owner, 1);  // state 0 is the object of type 1
    sub.Reset();
    // The type comes from the object entered, not from the 0 that Reset asks for.
    EXPECT_EQ(sub.CurrentStateType(), 1);
}

TEST_F(FsmTest, TickAnswerChangesStateWithTheTickEvent) {
    TestMachine m(&owner);
    m.ChangeState(1, nullptr);
    owner.calls.clear();
    m.state(1).tickAnswer = 2;
    EXPECT_TRUE(m.Tick(0.25f));
    // The answer 2 differs from the current type 1, so the tick itself makes the change, using an
    // event with id -2.
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"exit 1 e=-2 next=2", "enter 2 e=-2 last=1"}));
    EXPECT_EQ(m.CurrentStateType(), 2);
    EXPECT_FALSE(m.Tick(0.25f)) << "a state that answers its own type stays";
}

// Reads the event as a TickEvent without checking, so every entry into this state must come with
// one. That is why the test passes a TickEvent even for the first change.
class DeltaState : public Machine::FSMState {
public:
    DeltaState(Owner* o, int t) : FSMState(o, t) {}
    float delta = -1;
    int id = 0;

protected:
    void _OnEnter(FSMEvent* e, int) override {
        id = e->ID();
        delta = static_cast<TickEvent*>(e)->DeltaTime;
    }
    int _OnTick(float) override { return StateType() == 1 ? 2 : StateType(); }
};

class DeltaMachine : public Machine {
public:
    explicit DeltaMachine(Owner* o) : Machine(o) {
        one = std::make_shared<DeltaState>(o, 1);
        two = std::make_shared<DeltaState>(o, 2);
    }
    std::shared_ptr<DeltaState> one, two;

protected:
    // Every type other than 1 leads to the second state.
    StatePtr _CreateState(int type) override { return type == 1 ? StatePtr(one) : StatePtr(two); }
};

TEST_F(FsmTest, TickEventCarriesTheDelta) {
    DeltaMachine m(&owner);
    TickEvent start;
    m.ChangeState(1, &start);
    EXPECT_TRUE(m.Tick(0.125f));
    EXPECT_EQ(m.two->id, -2);
    // Exact comparison works because 0.125 is a power of two and has an exact float value.
    EXPECT_EQ(m.two->delta, 0.125f);
}

TEST_F(FsmTest, ChangeInsideTickIsWarnedAndTheAnswerDropped) {
    TestMachine m(&owner);
    m.ChangeState(1, nullptr);
    // The state moves to 2 from within its own tick, and then the same tick answers 3.
    m.state(1).onTick = [&] { m.ChangeState(2, nullptr); };
    m.state(1).tickAnswer = 3;
    // False although the state did change: the result covers only a change made by the tick's
    // answer, and that answer was dropped, leaving state 2 in place.
    EXPECT_FALSE(m.Tick(0.1f));
    EXPECT_EQ(m.CurrentStateType(), 2);
    auto warnings = log().Messages(Platform::LogType::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("FiniteStateMachine: change state while ticking, no recommend"), std::string::npos);
}

TEST_F(FsmTest, InputChangesOnlyOnADifferentAnswer) {
    TestMachine m(&owner);
    m.ChangeState(1, nullptr);
    FSMEvent e(4);
    EXPECT_FALSE(m.Input(&e));
    m.state(1).eventAnswer = 3;
    owner.calls.clear();
    EXPECT_TRUE(m.Input(&e));
    // The caller's own event, id 4, reaches both the exit and the enter.
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"exit 1 e=4 next=3", "enter 3 e=4 last=1"}));
}

TEST_F(FsmTest, SameTypeReentersAndDisableSkipsExit) {
    TestMachine m(&owner);
    m.ChangeState(2, nullptr);
    owner.calls.clear();
    // Asking for the current type runs a full exit and enter, whereas a tick or input that answers
    // the current type does nothing.
    EXPECT_TRUE(m.ChangeState(2, nullptr));
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"exit 2 e=none next=2", "enter 2 e=none last=2"}));
    owner.calls.clear();
    m.Disable();
    EXPECT_FALSE(m.IsValid());
    m.Reset();
    // No exit of state 2 is logged, by Disable or by the later Reset, and the entered state sees
    // last=0 because no state was left.
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"enter 0 e=-1 last=0"}));
}

TEST_F(FsmTest, UnknownTypeFallsBackToStateZeroWithAWarning) {
    TestMachine m(&owner);
    // True because a state was entered, even if it was not the one requested; callers learn of the
    // fallback from the type or the warning.
    EXPECT_TRUE(m.ChangeState(9, nullptr));
    EXPECT_EQ(m.CurrentStateType(), 0);
    EXPECT_TRUE(log().Contains("TestFSM : create state failed, stateType :9"));
}

// Makes no state once `drop` is set.
class DroppingMachine : public TestMachine {
public:
    using TestMachine::TestMachine;
    bool drop = false;

protected:
    StatePtr _CreateState(int stateType) override { return drop ? nullptr : TestMachine::_CreateState(stateType); }
};

TEST_F(FsmTest, CurrentTypeFollowsEveryWayTheStateGoes) {
    DroppingMachine m(&owner);
    std::vector<int> seen;
    m.ChangeState(1, nullptr);
    // The hooks read the machine during the transition, which shows when the current type
    // switches: after the exit callback and before the enter callback.
    m.state(1).onExit = [&] { seen.push_back(m.CurrentStateType()); };
    m.state(3).onEnter = [&] { seen.push_back(m.CurrentStateType()); };
    m.ChangeState(3, nullptr);
    EXPECT_EQ(seen, (std::vector<int>{1, 3})) << "leaving answers the old type, entering the new";
    m.Disable();
    EXPECT_EQ(m.CurrentStateType(), 0);

    m.ChangeState(2, nullptr);
    m.drop = true;
    // When the factory gives nothing, the machine does not stay in state 2; it ends up with no
    // state and type 0.
    EXPECT_FALSE(m.ChangeState(1, nullptr));
    EXPECT_FALSE(m.IsValid());
    EXPECT_EQ(m.CurrentStateType(), 0);
}

class NoStateMachine : public Machine {
public:
    using Machine::Machine;

protected:
    StatePtr _CreateState(int) override { return nullptr; }
};

TEST_F(FsmTest, BaseMachineOnlyKnowsStateZeroAndNoStateMeansFalse) {
    Machine base(&owner);
    FSMEvent e(1);
    // Without an overridden factory, a request for type 5 still succeeds but lands in a state of
    // type 0, which stays put on ticks and input.
    EXPECT_TRUE(base.ChangeState(5, &e));
    EXPECT_EQ(base.CurrentStateType(), 0);
    EXPECT_FALSE(base.Tick(1.0f));
    EXPECT_FALSE(base.Input(&e));

    NoStateMachine none(&owner);
    EXPECT_FALSE(none.ChangeState(1, &e));
    EXPECT_FALSE(none.IsValid());
}

}  // namespace
