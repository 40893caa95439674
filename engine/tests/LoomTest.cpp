/*
 * Drives the Loom singleton by hand and checks when queued actions run, how failures are
 * contained, and how many background jobs may be in flight. Actions may be queued from other
 * threads but run inside Tick on the calling thread. Delays count in game time, so tests that need
 * time to pass run 0.25 second frames on an EngineLoop before ticking. The last test goes through
 * the engine's own tick to fix the place of the queue behind tickables and routines.
 */
#include "engine/Loom.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/CoroutineManager.h"
#include "engine/TickTools.h"
#include "engine/VantorMain.h"
#include "platform/EngineLoop.h"
#include "platform/Exception.h"
#include "platform/Time.h"
#include "testsupport/EngineTest.h"

namespace {

using VantorEngine::Loom;

class LoomTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Loom::Instance().ResetForTests();
    }
    // Actions in these tests capture locals by reference, so nothing queued may survive into the
    // next test, where those locals are gone.
    void TearDown() override {
        Loom::Instance().ResetForTests();
        EngineTest::TearDown();
    }
    Loom& loom() { return Loom::Instance(); }
};

TEST_F(LoomTest, ActionQueuedFromAnActionRunsNextTick) {
    std::vector<int> order;
    // A tick runs only what was waiting when it took the queue. Without that rule, an action that
    // queues itself again would keep one Tick from ever ending.
    loom().QueueOnMainThread([&] {
        order.push_back(1);
        loom().QueueOnMainThread([&] { order.push_back(2); });
    });
    loom().QueueOnMainThread(nullptr);
    loom().Tick();
    EXPECT_EQ(order, (std::vector<int>{1}));
    loom().Tick();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    loom().Tick();
    EXPECT_EQ(order.size(), 2u);
}

TEST_F(LoomTest, DelayedActionFallsDueOnGameTimeAndWaitsWhilePaused) {
    Platform::EngineLoop frames({true, 0.25f});
    // 40 frames of 0.25 make 10 seconds. 0.25 is exact in binary, so the clock reaches 10.0 and
    // later 10.5 without rounding.
    for (int i = 0; i < 40; ++i) frames.RunFrame();
    ASSERT_FLOAT_EQ(Platform::Time::time(), 10.0f);

    int ran = 0;
    std::vector<int> order;
    // Due at 10.0 + 0.5 = 10.5, so the action queued after it runs first.
    loom().QueueOnMainThread([&] { ++ran; order.push_back(2); }, 0.5f);
    loom().QueueOnMainThread([&] { order.push_back(1); });
    loom().Tick();
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(order, (std::vector<int>{1}));

    Platform::Time::SetTimeScale(0);
    for (int i = 0; i < 8; ++i) {
        frames.RunFrame();
        loom().Tick();
    }
    EXPECT_EQ(ran, 0) << "game time stands still at time scale 0";

    Platform::Time::SetTimeScale(1);
    frames.RunFrame();  // 10.25
    loom().Tick();
    EXPECT_EQ(ran, 0);
    loom().QueueOnMainThread([&] { order.push_back(3); });
    frames.RunFrame();  // 10.5: due, and after this tick's immediate action
    loom().Tick();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(order, (std::vector<int>{1, 3, 2}));
    frames.RunFrame();
    loom().Tick();
    EXPECT_EQ(ran, 1);
}

TEST_F(LoomTest, NegativeDelayIsDueAtOnceAndEqualItemsBothRun) {
    int count = 0;
    auto action = [&] { ++count; };
    // A negative delay needs no frame to pass, while even 0.0001 seconds waits until game time
    // moves.
    loom().QueueOnMainThread(action, -1.0f);
    loom().QueueOnMainThread(action, 0.0001f);
    // Same action and same due time as the entry before. Both must be kept, so a container that
    // drops equal keys would not do; the total is 1 + 2 = 3.
    loom().QueueOnMainThread(action, 0.0001f);
    loom().Tick();
    EXPECT_EQ(count, 1);
    EXPECT_EQ(loom().PendingDelayedCount(), 2);
    Platform::EngineLoop frames({true, 0.25f});
    frames.RunFrame();
    loom().Tick();
    EXPECT_EQ(count, 3);
    EXPECT_EQ(loom().PendingDelayedCount(), 0);
}

TEST_F(LoomTest, FailingActionIsLoggedAndTheBatchGoesOn) {
    std::vector<int> order;
    loom().QueueOnMainThread([&] { order.push_back(1); });
    loom().QueueOnMainThread([] { throw Platform::InvalidOperationException("boom"); });
    loom().QueueOnMainThread([&] { order.push_back(2); });
    // An int is not derived from std::exception, so only a catch-all handler can stop it, and
    // there is no message to log but "unknown exception".
    loom().QueueOnMainThread([] { throw 42; }, -1.0f);
    loom().QueueOnMainThread([&] { order.push_back(3); }, -1.0f);
    loom().Tick();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    auto errors = log().Messages(Platform::LogType::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("[Loom.Tick] exception=boom, StackTrace="), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("[Loom.Tick] exception=unknown exception"), std::string::npos) << errors[1];
}

TEST_F(LoomTest, ActionsQueuedFromFourThreadsRunExactlyOnce) {
    constexpr int perThread = 2000;
    std::vector<int> hits(4 * perThread, 0);
    std::atomic<int> running{4};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < perThread; ++i) {
                // Each action owns one slot, for example thread 2 at i = 5 has slot 4005. Plain
                // ints are enough, as they are only touched by actions running in Tick on this
                // thread.
                int slot = t * perThread + i;
                loom().QueueOnMainThread([&hits, slot] { ++hits[slot]; }, (i % 3 == 0) ? -1.0f : 0.0f);
            }
            // Counted down after the thread's last queue call, so once the loop below sees 0,
            // everything has been queued.
            --running;
        });
    }
    while (running.load() > 0) loom().Tick();
    for (auto& th : threads) th.join();
    // Picks up actions that were queued between the last Tick of the loop and the final countdown.
    loom().Tick();
    for (int i = 0; i < 4 * perThread; ++i) ASSERT_EQ(hits[i], 1) << "slot " << i;
}

TEST_F(LoomTest, DelayedActionsFromAnotherThreadWhileFramesRun) {
    Platform::EngineLoop frames({true, 0.25f});
    frames.RunFrame();
    loom().Tick();
    std::atomic<int> ran{0};
    std::atomic<bool> queued{false};
    std::thread worker([&] {
        // Each action falls due two frames after the game time at which it is queued, while the
        // main thread keeps moving that time.
        for (int i = 0; i < 200; ++i) loom().QueueOnMainThread([&ran] { ++ran; }, 0.5f);
        queued = true;
    });
    // The limit is wall-clock time, so a lost action fails the count below and does not hang the
    // test.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while ((!queued.load() || ran.load() < 200) && std::chrono::steady_clock::now() < deadline) {
        frames.RunFrame();
        loom().Tick();
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    worker.join();
    EXPECT_EQ(ran.load(), 200);
}

TEST_F(LoomTest, RunAsyncKeepsTwentyInFlight) {
    std::atomic<bool> release{false};
    std::atomic<int> started{0};
    for (int i = 0; i < Loom::maxThreads; ++i) {
        loom().RunAsync([&] {
            ++started;
            while (!release.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
    }
    // Checked without waiting: a job counts from the moment RunAsync accepts it, whether or not
    // its body has started.
    EXPECT_EQ(loom().numThreads(), Loom::maxThreads);

    std::atomic<bool> twentyFirstQueued{false};
    std::atomic<bool> twentyFirstRan{false};
    // The extra call blocks its caller until a place is free. Made on this thread, it would never
    // return, because release is set further down.
    std::thread caller([&] {
        loom().RunAsync([&] { twentyFirstRan = true; });
        twentyFirstQueued = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(twentyFirstQueued.load()) << "the 21st waits while 20 are in flight";
    // Must come before the join, as the caller only returns once a running job has ended.
    release = true;
    caller.join();
    EXPECT_TRUE(twentyFirstQueued.load());
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Also waits for the count to reach 0, since the jobs use locals of this test by reference.
    while ((loom().numThreads() > 0 || !twentyFirstRan.load()) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(twentyFirstRan.load());
    EXPECT_EQ(loom().numThreads(), 0);
}

TEST_F(LoomTest, RunAsyncFailureIsLoggedAndFreesItsPlace) {
    loom().RunAsync([] { throw Platform::IOException("disk gone"); });
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (loom().numThreads() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(loom().numThreads(), 0);
    // Looked up as soon as the count is 0, so a failing job has to log before it gives up its
    // place.
    EXPECT_TRUE(log().Contains("[Loom.RunAsync] exception=disk gone"));
}

// Does not own the list, which must outlive it.
struct Recorder : VantorEngine::ITickable {
    std::vector<std::string>* order;
    explicit Recorder(std::vector<std::string>* o) : order(o) {}
    void Tick(float) override { order->push_back("tickable"); }
    void Dispose() override {}
};

// Never finishes by itself. It yields before it records, so the step that only reaches the first
// yield adds nothing to the list.
VantorEngine::Routine Stepper(std::vector<std::string>* order) {
    for (;;) {
        co_yield nullptr;
        order->push_back("routine");
    }
}

TEST_F(LoomTest, EngineTickRunsTickablesThenRoutinesThenTheQueue) {
    // The fixture does not reset the coroutine manager, so this test does it at both ends. The
    // second reset drops the endless routine, which points at a local list.
    VantorEngine::CoroutineManager::ResetForTests();
    std::vector<std::string> order;
    Recorder recorder(&order);
    VantorEngine::TickTools::AttachTick(&recorder);
    VantorEngine::CoroutineManager::StartCoroutine(Stepper(&order));
    loom().QueueOnMainThread([&] { order.push_back("queue"); });
    VantorEngine::VantorEngineMain::Tick(0.016f);
    EXPECT_EQ(order, (std::vector<std::string>{"tickable", "routine", "queue"}));
    // The recorder lives on the stack, so it has to be detached before the test returns.
    VantorEngine::TickTools::DetachTick(&recorder);
    VantorEngine::CoroutineManager::ResetForTests();
}

}  // namespace
