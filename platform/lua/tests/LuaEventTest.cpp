// Events and member references of host objects, as scripts use them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/lua/LuaLog.h"
#include "platform/lua/LuaState.h"

using namespace Platform::Lua;

namespace {

struct Counter {
    int total = 0;
    int current = 0;
    void Bump() { ++current; }
};

// The shared_from_this base lets a shared owner be found from a raw Unit*, which matters where
// OnGone is raised with a plain pointer and the script keeps the object.
struct Unit : std::enable_shared_from_this<Unit> {
    Platform::Event<float> OnChanged;
    Platform::Event<Unit*> OnGone;
    Counter counter;
    Counter spare;
    int hp = 10;
    void Change(float d) { OnChanged.Raise(d); }
};

class EventTest : public ::testing::Test {
protected:
    void SetUp() override {
        LuaLog::ResetForTests();
        LuaLog::error = [this](const std::string& s) { errors.push_back(s); };
        state = std::make_unique<LuaState>();
        Registrar r(state->L());
        r.Class<Counter>("Counter")
            .Field("total", &Counter::total)
            .Field("current", &Counter::current)
            .Method("Bump", &Counter::Bump)
            .End();
        // FieldRef and PartProperty give scripts a reference into the Unit, so a change made
        // through it reaches the object. hp is a plain number and is read by value.
        r.Class<Unit>("Unit")
            .Constructor<>()
            .Event("OnChanged", &Unit::OnChanged)
            .Event("OnGone", &Unit::OnGone)
            .FieldRef("counter", &Unit::counter)
            .PartProperty("spare", [](Unit& u) { return &u.spare; })
            .Field("hp", &Unit::hp)
            .Method("Change", &Unit::Change)
            .End();
        r.BeginModule("System");
        r.DelegateType<void(float)>("Action_float");
        r.EndModule();
        r.Finish();
        unit = std::make_shared<Unit>();
        // The script shares ownership with unit, so a test that wants the object gone has to drop
        // u as well and collect.
        state->Set("u", unit);
    }
    void TearDown() override { LuaLog::ResetForTests(); }

    // Joins the script's global list seen, which a test must create before calling this.
    std::string Seen() { return state->DoString<std::string>("return table.concat(seen, ' ')"); }

    std::unique_ptr<LuaState> state;
    std::shared_ptr<Unit> unit;
    std::vector<std::string> errors;
};

}  // namespace

TEST_F(EventTest, ListenersAreAddedAndRemovedByPlusAndMinusAndRunInOrder) {
    state->DoString(R"(
        seen = {}
        function A(d) seen[#seen + 1] = 'a' .. d end
        function B(d) seen[#seen + 1] = 'b' .. d end
        u.OnChanged = u.OnChanged + A
        u.OnChanged = u.OnChanged + B
        u.OnChanged = u.OnChanged + A      -- duplicates are allowed
    )");
    unit->Change(-2.5f);
    EXPECT_EQ(Seen(), "a-2.5 b-2.5 a-2.5");
    // Removal takes out the last equal listener; an unknown function changes nothing.
    state->DoString("seen = {} u.OnChanged = u.OnChanged - A  u.OnChanged = u.OnChanged - function() end");
    // The list was A, B, A. Taking out the last A leaves A, B, so the order of the other two is
    // kept.
    unit->Change(1.0f);
    EXPECT_EQ(Seen(), "a1.0 b1.0");
    state->DoString("seen = {} u.OnChanged = u.OnChanged - A - B");
    unit->Change(1.0f);
    EXPECT_EQ(Seen(), "");
    EXPECT_TRUE(unit->OnChanged.Empty());
    // From a script call too: the raise runs inside the call.
    state->DoString("seen = {} u.OnChanged = u.OnChanged + A  u:Change(3)");
    // The integer 3 passes through Change's float parameter and reaches the listener as 3.0.
    EXPECT_EQ(Seen(), "a3.0");
}

TEST_F(EventTest, ADelegateWithSelfListensAndIsRemovedByAnEqualDelegate) {
    state->DoString(R"(
        seen = {}
        Bar = { name = 'bar' }
        function Bar.OnChanged(self, d) seen[#seen + 1] = self.name .. d end
        u.OnChanged = u.OnChanged + System.Action_float(Bar.OnChanged, Bar)
    )");
    unit->Change(2.0f);
    EXPECT_EQ(Seen(), "bar2.0");
    // The delegate subtracted here is a new one; it matches the listener because function and self
    // are the same.
    state->DoString("u.OnChanged = u.OnChanged - System.Action_float(Bar.OnChanged, Bar)");
    EXPECT_TRUE(unit->OnChanged.Empty());
    // A delegate of C++ code is kept as it is.
    int called = 0;
    Platform::Delegate<void(float)> native([&called](float) { ++called; });
    // There is no Lua function behind this delegate. It must come back from the script equal to
    // the one added, or the subtraction below would leave it listening.
    state->Set("native", native);
    state->DoString("u.OnChanged = u.OnChanged + native");
    unit->Change(1.0f);
    EXPECT_EQ(called, 1);
    state->DoString("u.OnChanged = u.OnChanged - native");
    EXPECT_TRUE(unit->OnChanged.Empty());
}

TEST_F(EventTest, AFailingListenerIsLoggedAndTheOthersStillRun) {
    state->DoString(R"(
        seen = {}
        u.OnChanged = u.OnChanged + function(d) seen[#seen + 1] = 'first' end
        u.OnChanged = u.OnChanged + function(d) error('listener broke') end
        u.OnChanged = u.OnChanged + function(d) seen[#seen + 1] = 'third' end
    )");
    EXPECT_NO_THROW(unit->Change(1.0f));
    EXPECT_EQ(Seen(), "first third");
    // One entry for the one listener that failed. The error goes to the log with its traceback
    // because Change itself does not throw.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("listener broke"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("stack traceback:"), std::string::npos) << errors[0];
}

TEST_F(EventTest, ARaiseRunsTheListenersPresentWhenItBegan) {
    state->DoString(R"(
        seen = {}
        function Late(d) seen[#seen + 1] = 'late' end
        function Gone(d) seen[#seen + 1] = 'gone' end
        function First(d)
            seen[#seen + 1] = 'first'
            u.OnChanged = u.OnChanged + Late
            u.OnChanged = u.OnChanged - Gone
        end
        u.OnChanged = u.OnChanged + First + Gone
    )");
    // The raise begins with First and Gone. First adds Late and removes Gone on the way, yet Gone
    // still runs and Late waits. Once First is removed too, the next raise finds Late alone.
    unit->Change(1.0f);
    EXPECT_EQ(Seen(), "first gone");
    state->DoString("seen = {} u.OnChanged = u.OnChanged - First");
    unit->Change(1.0f);
    EXPECT_EQ(Seen(), "late");
}

TEST_F(EventTest, ObjectArgumentsAreSharedAndWrongFormsAreScriptErrors) {
    state->DoString("seen = {} u.OnGone = u.OnGone + function(who) kept = who end");
    unit->OnGone.Raise(unit.get());
    EXPECT_TRUE(state->DoString<bool>("return kept == u"));
    // The listener may keep the object: it is a shared reference, not a borrowed pointer.
    std::weak_ptr<Unit> watch = unit;
    // With u and unit both dropped, kept is the only owner left.
    state->DoString("u = nil");
    unit.reset();
    state->CollectGarbage();
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(state->DoString<int>("return kept.hp"), 10);

    unit = std::make_shared<Unit>();
    state->Set("u", unit);
    state->Set("other", std::make_shared<Unit>());
    // An event member takes back only its own event. The third form adds print to other's event
    // before the assignment is refused. The last two fail in the operator: 5 is no listener, and
    // the event has to stand on the left.
    for (const char* wrong : {"u.OnChanged = function() end", "u.OnChanged = nil", "u.OnChanged = other.OnChanged + print",
                              "u.OnChanged = u.OnChanged + 5", "u.OnChanged = print + u.OnChanged"}) {
        EXPECT_THROW(state->DoString(wrong), LuaException) << wrong;
    }
    // The assignment back of the same event is accepted; other's listener went to other.
    EXPECT_NO_THROW(state->DoString("u.OnChanged = u.OnChanged"));
    // None of the refused forms may have left a listener on u's event.
    EXPECT_TRUE(unit->OnChanged.Empty());
}

TEST_F(EventTest, AnEventOfAnObjectThatIsGoneIsAScriptErrorAndAClosedStatesListenerDoesNothing) {
    std::weak_ptr<Unit> weak = unit;
    // Scripts hold the object only through a checked handle (one box per object: drop u's first).
    state->DoString("u = nil");
    state->CollectGarbage();
    state->Set("w", weak);
    // Both references are taken while the object lives, and neither may keep it alive, since w
    // does not own it.
    state->DoString("ev = w.OnChanged ref = w.counter");
    unit.reset();
    ASSERT_TRUE(weak.expired());
    // The first chunk goes through the event reference, the others through the member reference;
    // each must notice on use that the owner is gone.
    for (const char* stale : {"ev = ev + print", "ref:Bump()", "return ref.current"}) {
        try {
            state->DoString(stale);
            ADD_FAILURE() << stale;
        } catch (const LuaException& e) {
            EXPECT_NE(e.LuaMessage().find("destroyed"), std::string::npos) << e.what();
        }
    }

    auto keeper = std::make_shared<Unit>();
    state->Set("k", keeper);
    state->DoString("calls = 0 k.OnChanged = k.OnChanged + function() calls = calls + 1 end");
    // The keeper outlives the state and its event still holds the script's listener. A raise then
    // neither throws nor logs, whereas a delegate called directly after Close throws.
    state->Close();
    EXPECT_NO_THROW(keeper->Change(1.0f));
    EXPECT_TRUE(errors.empty());
}

TEST_F(EventTest, MemberReferencesChangeTheObjectAndAssignmentCopiesIn) {
    unit->counter.total = 4;
    state->DoString(R"(
        local c = u.counter
        c:Bump() c:Bump()
        u.spare:Bump()
        u.counter.total = 7
        copy = u.counter
    )");
    // Two bumps through the local c and one on spare: each reference acts on its own member in
    // place.
    EXPECT_EQ(unit->counter.current, 2);
    EXPECT_EQ(unit->counter.total, 7);
    EXPECT_EQ(unit->spare.current, 1);
    // Assigning the reference of another object's member copies its value in.
    auto other = std::make_shared<Unit>();
    other->counter.total = 40;
    state->Set("other", other);
    // The assignment copies the value at that moment, 40, so the later 41 stays with other.
    state->DoString("u.counter = other.counter other.counter.total = 41");
    EXPECT_EQ(unit->counter.total, 40);
    EXPECT_EQ(other->counter.total, 41);
    // A reference into a shared object keeps it alive.
    std::weak_ptr<Unit> watch = unit;
    // copy was taken from u.counter and now holds the whole Unit alone. It reads 40 because the
    // assignment above wrote into the member it refers to.
    state->DoString("u = nil");
    unit.reset();
    state->CollectGarbage();
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(state->DoString<int>("return copy.total"), 40);
    state->DoString("copy = nil");
    state->CollectGarbage();
    // Only a collection after copy is cleared lets the last owner go.
    EXPECT_TRUE(watch.expired());
}
