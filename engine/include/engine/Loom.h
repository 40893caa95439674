#pragma once
// The main-thread queue. Any thread may queue an action; the engine-layer tick runs the
// immediate actions, then the delayed ones whose game time has come. Background work goes to
// the platform's worker pool, at most maxThreads items in flight.
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/Singleton.h"

namespace VantorEngine {

struct DelayedQueueItem {
    // Game time (scaled, stands still at time scale 0) at which the action falls due.
    float time = 0;
    std::function<void()> action;
};

class Loom : public Singleton<Loom> {
public:
    static constexpr int maxThreads = 20;

    // Safe from any thread; an empty action is ignored. A delay of exactly 0 runs at the next
    // tick; any other delay falls due at game time now + time (negative: due at once).
    void QueueOnMainThread(std::function<void()> action, float time = 0);

    // Main thread, once a frame. An action that fails is logged and the rest of its batch
    // still runs, so one bad action never drops unrelated completions.
    void Tick();

    // Runs the action on a worker; blocks (1 ms naps) while maxThreads items are in flight.
    // A failure of the action is logged.
    void RunAsync(std::function<void()> action);

    // Background items queued or running.
    int numThreads() const { return numThreads_.load(); }
    int PendingActionCount() const;
    int PendingDelayedCount() const;

    // Drops every queued action (background items in flight are not touched).
    void ResetForTests();

private:
    friend class Singleton<Loom>;
    Loom() = default;

    static void RunGuarded(const std::function<void()>& action);
    // Game time for a due time: the clock itself on the ticking thread (and before the first
    // tick), else the time of the last tick, so other threads never read the frame clock
    // while the main thread advances it.
    float GameTimeNow() const;

    std::atomic<int> numThreads_{0};
    std::atomic<std::thread::id> mainThread_{};
    std::atomic<float> gameTimeAtTick_{0};
    mutable std::mutex actionsLock_;
    std::vector<std::function<void()>> _actions;
    std::vector<std::function<void()>> _currentActions;
    mutable std::mutex delayedLock_;
    std::vector<DelayedQueueItem> _delayed;
    std::vector<DelayedQueueItem> _currentDelayed;
};

}  // namespace VantorEngine
