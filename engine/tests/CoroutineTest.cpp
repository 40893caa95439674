/*
 * Drives the coroutine manager frame by frame and records which routines stepped, and in what
 * order, in a shared list of names. StartCoroutine runs a routine up to its first pause, and later
 * steps come from Tick in start order. Between those steps the cases examine the time budget per
 * frame, slot reuse in the pool, waiting on other items, stopping, and exceptions thrown by a
 * step. The manager's state is static, so the fixture resets it around each test.
 */
#include "engine/CoroutineManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/TickTools.h"
#include "platform/Exception.h"
#include "testsupport/EngineTest.h"

namespace {

using namespace VantorEngine;

class CoroutineTest : public TestSupport::EngineTest {
protected:
    // The base fixture is set up first and torn down last, so the manager is reset while the
    // engine fixture is in place.
    void SetUp() override {
        EngineTest::SetUp();
        CoroutineManager::ResetForTests();
    }
    void TearDown() override {
        CoroutineManager::ResetForTests();
        EngineTest::TearDown();
    }
    // One engine-layer frame as far as routines are concerned.
    void Frame() {
        // Has to come first: it begins the frame's time budget, which CoroutineManager::Tick
        // checks before stepping. Without it, once the clock has moved far enough, no routine
        // would step.
        TickTools::Tick(0.016f);
        CoroutineManager::Tick();
    }
    // Routines keep a pointer to this list, so it must outlive their last step.
    std::vector<std::string> steps;
};

// Records one entry per step; pauses `pauses` times, then ends.
Routine Steps(std::vector<std::string>* steps, std::string name, int pauses) {
    // The name is taken by value and so lives inside the routine across pauses. With zero pauses
    // the routine ends within its first step.
    for (int i = 0; i < pauses; ++i) {
        steps->push_back(name);
        co_yield nullptr;
    }
    steps->push_back(name + " end");
}

// Never ends by itself, so it leaves the pool through a stop, a clear or a reset.
Routine Forever(std::vector<std::string>* steps, std::string name) {
    for (;;) {
        steps->push_back(name);
        co_yield nullptr;
    }
}

TEST_F(CoroutineTest, RoutinesStepInStartOrderAndFinishedOnesLeave) {
    auto a = Forever(&steps, "A");
    auto b = Steps(&steps, "B", 2);
    auto c = Forever(&steps, "C");
    for (const auto& r : {a, b, c}) EXPECT_TRUE(CoroutineManager::StartCoroutine(r));
    EXPECT_EQ(steps, (std::vector<std::string>{"A", "B", "C"})) << "first steps run inside StartCoroutine";
    steps.clear();
    Frame();
    EXPECT_EQ(steps, (std::vector<std::string>{"A", "B", "C"}));
    steps.clear();
    Frame();  // B ends here
    EXPECT_EQ(steps, (std::vector<std::string>{"A", "B end", "C"}));
    // B's slot is closed up at the end of its pass, and D, started next, lands behind C.
    EXPECT_EQ(CoroutineManager::Pool().Count(), 2);
    steps.clear();
    CoroutineManager::StartCoroutine(Forever(&steps, "D"));
    // D's first step already ran inside StartCoroutine, so it is dropped to leave just the frame's
    // steps.
    steps.clear();
    Frame();
    EXPECT_EQ(steps, (std::vector<std::string>{"A", "C", "D"}));
}

TEST_F(CoroutineTest, RoutineEndingInItsFirstStepTakesNoSlot) {
    // A null result means that nothing was stored, whether the routine ended at once or was empty
    // to begin with.
    EXPECT_EQ(CoroutineManager::StartCoroutine(Steps(&steps, "once", 0)), nullptr);
    EXPECT_EQ(CoroutineManager::StartCoroutine(RoutinePtr()), nullptr);
    EXPECT_EQ(CoroutineManager::StartCoroutine(Routine()), nullptr);
    EXPECT_EQ(steps, (std::vector<std::string>{"once end"}));
    EXPECT_EQ(CoroutineManager::Pool().Count(), 0);
    Frame();
    EXPECT_EQ(steps.size(), 1u);
}

TEST_F(CoroutineTest, SpentBudgetStopsAllStepsUntilTheNextFrame) {
    CoroutineManager::StartCoroutine(Forever(&steps, "A"));
    CoroutineManager::StartCoroutine(Forever(&steps, "B"));
    steps.clear();
    TickTools::Tick(0.016f);
    // At 0.15 seconds into the frame the budget is spent, so starting a routine stores it without
    // running it.
    clock().Advance(0.15);
    auto late = Forever(&steps, "late");
    EXPECT_TRUE(CoroutineManager::StartCoroutine(late)) << "stored without running";
    EXPECT_TRUE(steps.empty());
    CoroutineManager::Tick();
    EXPECT_TRUE(steps.empty()) << "no routine steps past the budget";
    Frame();
    EXPECT_EQ(steps, (std::vector<std::string>{"A", "B", "late"}));
}

TEST_F(CoroutineTest, BudgetSpentMidPassSkipsTheRest) {
    // The routine reads the captured this through the closure object at each step, so the lambda
    // is a named local that outlives the frames below. A temporary closure would be gone by the
    // second step.
    auto slow = [this]() -> Routine {
        for (;;) {
            steps.push_back("slow");
            clock().Advance(0.2);
            co_yield nullptr;
        }
    };
    TickTools::Tick(0.016f);
    // Spends the budget beforehand so that the three routines are stored unrun and take their
    // first steps together in Frame.
    clock().Advance(0.2);
    CoroutineManager::StartCoroutine(Forever(&steps, "A"));
    CoroutineManager::StartCoroutine(slow());
    CoroutineManager::StartCoroutine(Forever(&steps, "C"));
    Frame();
    EXPECT_EQ(steps, (std::vector<std::string>{"A", "slow"}));
    steps.clear();
    // Each pass starts again at A rather than where the last one stopped, so C doesn't get a turn.
    Frame();
    EXPECT_EQ(steps, (std::vector<std::string>{"A", "slow"})) << "C waits while slow spends every budget";
}

TEST_F(CoroutineTest, PoolGrowsByTheCapacityRule) {
    // Storage doubles up to 256 and then grows by 256: the 33rd routine takes 32 to 64, the 257th
    // takes 256 to 512, and the 513th takes 512 to 768.
    const std::pair<int, int> cases[] = {{32, 32}, {33, 64}, {257, 512}, {513, 768}};
    for (auto [count, capacity] : cases) {
        CoroutineManager::ResetForTests();
        for (int i = 0; i < count; ++i) CoroutineManager::StartCoroutine(Forever(&steps, "x"));
        EXPECT_EQ(CoroutineManager::Pool().Count(), count);
        EXPECT_EQ(CoroutineManager::Pool().Capacity(), capacity) << count << " paused routines";
    }
}

TEST_F(CoroutineTest, FinishedSlotsAreReusedWithoutGrowing) {
    // Raw pointers on purpose: an item that someone still holds is not reused, as
    // HeldItemOfAFinishedRoutineIsNotReused shows, so owning pointers would defeat this check.
    std::vector<CoroutineItem*> firstItems;
    for (int round = 0; round < 3; ++round) {
        // With one pause, each routine takes its first step here and ends in the Frame below,
        // which frees its slot for the next round.
        for (int i = 0; i < 32; ++i) CoroutineManager::StartCoroutine(Steps(&steps, "s", 1));
        if (round == 0)
            for (int i = 0; i < 32; ++i) firstItems.push_back(CoroutineManager::Pool()[i].get());
        for (int i = 0; i < 32; ++i) ASSERT_EQ(CoroutineManager::Pool()[i].get(), firstItems[i]);
        Frame();
        EXPECT_EQ(CoroutineManager::Pool().Count(), 0);
        // Index 0 is past the count but its item is still there, kept for reuse without its
        // routine.
        EXPECT_EQ(CoroutineManager::Pool()[0]->routine(), nullptr) << "finished slots release their routine";
    }
    EXPECT_EQ(CoroutineManager::Pool().Capacity(), 32);
}

TEST_F(CoroutineTest, FailingStepIsLoggedOnceAndNeverResumed) {
    auto failing = [this]() -> Routine {
        steps.push_back("first");
        co_yield nullptr;
        steps.push_back("second");
        throw Platform::InvalidOperationException("bad step");
    };
    CoroutineManager::StartCoroutine(failing());
    CoroutineManager::StartCoroutine(Forever(&steps, "other"));
    Frame();
    Frame();
    // The first two entries come from starting, the next two from the first frame, where the throw
    // doesn't keep "other" from stepping. The second frame adds just "other".
    EXPECT_EQ(steps, (std::vector<std::string>{"first", "other", "second", "other", "other"}));
    auto errors = log().Messages(Platform::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("[CoroutineManager.Tick()] exception=bad step, StackTrace="), std::string::npos)
        << errors[0];
    EXPECT_EQ(CoroutineManager::Pool().Count(), 1);
}

TEST_F(CoroutineTest, FailingFirstStepIsLoggedAndDropped) {
    auto failing = []() -> Routine {
        throw Platform::IOException("no file");
        // Never reached, but it makes the lambda a coroutine. Without it the exception would leave
        // the call to failing() itself, before StartCoroutine could catch it.
        co_return;
    };
    EXPECT_EQ(CoroutineManager::StartCoroutine(failing()), nullptr);
    EXPECT_EQ(CoroutineManager::Pool().Count(), 0);
    EXPECT_TRUE(log().Contains("[CoroutineManager.StartCoroutine] exception=no file"));
}

TEST_F(CoroutineTest, RoutineWaitsOnAnotherRoutinesItem) {
    auto worker = Steps(&steps, "worker", 2);
    CoroutineItemPtr workerItem = CoroutineManager::StartCoroutine(worker);
    ASSERT_TRUE(workerItem);
    EXPECT_EQ(workerItem->ToString(), "[CoroutineItem] routine=Routine, isDone=False, isStopped=False");
    auto waiter = [&]() -> Routine {
        steps.push_back("wait");
        // Pausing on an item keeps the waiter paused until that item's routine has finished.
        co_yield workerItem;
        steps.push_back("go on");
    };
    // Started after the worker, so it is looked at later in each pass and can go on in the same
    // frame in which the worker ends.
    CoroutineManager::StartCoroutine(waiter());
    Frame();  // worker's second pause; the waiter stays paused
    EXPECT_EQ(steps, (std::vector<std::string>{"worker", "wait", "worker"}));
    Frame();  // worker ends before the waiter is looked at
    EXPECT_EQ(steps, (std::vector<std::string>{"worker", "wait", "worker", "worker end", "go on"}));
    EXPECT_TRUE(workerItem->isDone());
    EXPECT_EQ(CoroutineManager::Pool().Count(), 0);
}

TEST_F(CoroutineTest, HeldItemOfAFinishedRoutineIsNotReused) {
    auto worker = Steps(&steps, "worker", 1);
    CoroutineItemPtr held = CoroutineManager::StartCoroutine(worker);
    Frame();
    ASSERT_TRUE(held->isDone());
    auto next = CoroutineManager::StartCoroutine(Forever(&steps, "next"));
    // Reusing the held item would make it stand for the new routine, and whoever waits on the old
    // one would wait again.
    EXPECT_NE(next, held);
    EXPECT_TRUE(held->isYieldable()) << "still reads as finished for whoever waits on it";
}

TEST_F(CoroutineTest, StopCoroutineByIdentity) {
    auto a = Forever(&steps, "A");
    auto notStarted = Forever(&steps, "N");
    CoroutineItemPtr item = CoroutineManager::StartCoroutine(a);
    EXPECT_FALSE(CoroutineManager::StopCoroutine(notStarted));
    EXPECT_FALSE(CoroutineManager::StopCoroutine(RoutinePtr()));
    // Stopping marks the item, and the next pass removes it. The routine handle is what identifies
    // it, so the caller has to keep one.
    EXPECT_TRUE(CoroutineManager::StopCoroutine(a));
    EXPECT_TRUE(item->isStopped());
    steps.clear();
    Frame();
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(CoroutineManager::Pool().Count(), 0);
    EXPECT_FALSE(CoroutineManager::StopCoroutine(a)) << "compacted away";
}

TEST_F(CoroutineTest, RoutineStartedInsideAStepRunsAtOnceThenNextTick) {
    bool started = false;
    auto parent = [&]() -> Routine {
        // The first pause makes sure that the child is started from within a Tick and not from
        // within StartCoroutine.
        co_yield nullptr;
        if (!started) {
            started = true;
            CoroutineManager::StartCoroutine(Steps(&steps, "child", 3));
        }
        for (;;) co_yield nullptr;
    };
    CoroutineManager::StartCoroutine(parent());
    Frame();
    // The child's step inside StartCoroutine is its only one in this frame, since the running pass
    // doesn't visit routines added during it.
    EXPECT_EQ(steps, (std::vector<std::string>{"child"}));
    Frame();
    EXPECT_EQ(steps, (std::vector<std::string>{"child", "child"}));
}

TEST_F(CoroutineTest, ClearDropsEveryRoutine) {
    CoroutineManager::StartCoroutine(Forever(&steps, "A"));
    CoroutineManager::Clear();
    steps.clear();
    Frame();
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(CoroutineManager::Pool().Count(), 0);
}

// A condition the test opens by hand; the runner asks isYieldable before resuming a routine paused
// on it.
struct Gate : IIsYieldable {
    bool open = false;
    bool isYieldable() const override { return open; }
};

TEST_F(CoroutineTest, PauseValuesAreVisibleToWhoeverStepsByHand) {
    auto gate = std::make_shared<Gate>();
    auto values = [&]() -> Routine {
        co_yield 42;
        co_yield std::string("asset");
        co_yield gate;
    };
    Routine r = values();
    // The body has not begun, so there is no pause value until the first MoveNext.
    EXPECT_FALSE(r.Current().HasValue());
    ASSERT_TRUE(r.MoveNext());
    ASSERT_NE(r.Current().Get<int>(), nullptr);
    EXPECT_EQ(*r.Current().Get<int>(), 42);
    // A plain value offers no condition to wait on, and asking for a type other than the stored
    // one gives null.
    EXPECT_EQ(r.Current().Yieldable(), nullptr);
    ASSERT_TRUE(r.MoveNext());
    EXPECT_EQ(*r.Current().Get<std::string>(), "asset");
    EXPECT_EQ(r.Current().Get<int>(), nullptr);
    ASSERT_TRUE(r.MoveNext());
    EXPECT_EQ(r.Current().Yieldable(), gate.get());
    EXPECT_FALSE(r.MoveNext());
    // Stepping a finished routine again is allowed and keeps giving false.
    EXPECT_FALSE(r.MoveNext());

    // The runner leaves a routine paused on a closed gate.
    auto gated = [&]() -> Routine {
        co_yield gate;
        steps.push_back("through");
    };
    CoroutineManager::StartCoroutine(gated());
    Frame();
    EXPECT_TRUE(steps.empty());
    gate->open = true;
    Frame();
    EXPECT_EQ(steps, (std::vector<std::string>{"through"}));
}

}  // namespace
