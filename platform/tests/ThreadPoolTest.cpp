#include "platform/ThreadPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace {

using Platform::ThreadPool;

bool WaitFor(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST(ThreadPoolTest, RunsEveryItemAndSurvivesFailingOnes) {
    ThreadPool pool(3);
    EXPECT_EQ(pool.WorkerCount(), 3u);
    std::atomic<int> ran{0};
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(pool.QueueUserWorkItem([&ran, i] {
            if (i % 10 == 0) throw std::runtime_error("item failed");
            ++ran;
        }));
    }
    EXPECT_TRUE(WaitFor([&] { return ran.load() == 180; }));
    EXPECT_FALSE(pool.QueueUserWorkItem(nullptr));
}

TEST(ThreadPoolTest, ShutdownFinishesRunningItemsDropsQueuedAndRefusesNew) {
    ThreadPool pool(1);
    std::atomic<bool> release{false};
    std::atomic<bool> firstDone{false};
    std::atomic<bool> secondRan{false};
    pool.QueueUserWorkItem([&] {
        while (!release.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        firstDone = true;
    });
    pool.QueueUserWorkItem([&] { secondRan = true; });
    ASSERT_TRUE(WaitFor([&] { return pool.PendingCount() == 1; }));
    // The running item is let go only once the shutdown has dropped the queued one.
    std::thread releaser([&] {
        WaitFor([&] { return pool.PendingCount() == 0; });
        release = true;
    });
    pool.Shutdown();
    releaser.join();
    EXPECT_TRUE(firstDone.load());
    EXPECT_FALSE(secondRan.load());
    EXPECT_FALSE(pool.QueueUserWorkItem([] {}));
    pool.Shutdown();
}

TEST(ThreadPoolTest, ShutdownFromInsideAnItemStopsThePool) {
    std::atomic<bool> shutDown{false};
    {
        ThreadPool pool(2);
        ASSERT_TRUE(pool.QueueUserWorkItem([&] {
            pool.Shutdown();
            shutDown = true;
        }));
        ASSERT_TRUE(WaitFor([&] { return shutDown.load(); }));
        EXPECT_FALSE(pool.QueueUserWorkItem([] {}));
    }  // the destructor joins the worker that ran the item
    EXPECT_TRUE(shutDown.load());
}

TEST(ThreadPoolTest, SharedPoolIsOneObjectWithWorkers) {
    EXPECT_EQ(&ThreadPool::Shared(), &ThreadPool::Shared());
    EXPECT_GE(ThreadPool::Shared().WorkerCount(), 4u);
}

}  // namespace
