/*
 * Moves work between threads: callers queue actions for the thread that calls Tick, or hand them
 * to the shared thread pool under a limit. Tick first runs the immediate actions, then the delayed
 * ones that have come due. Each queue has its own mutex, and no action runs while one is held, so
 * actions may queue more work. Exceptions are logged and stop neither the tick nor the pool.
 */
#include "engine/Loom.h"

#include <chrono>
#include <thread>

#include "engine/Console.h"
#include "engine/EngineMessages.h"
#include "platform/Exception.h"
#include "platform/ThreadPool.h"
#include "platform/Time.h"

namespace VantorEngine {

void Loom::QueueOnMainThread(std::function<void()> action, float time) {
    if (!action) return;
    // A time of exactly 0 takes the immediate queue; a negative one goes to the delayed queue and
    // is due at the next check.
    if (time == 0) {
        std::lock_guard<std::mutex> guard(actionsLock_);
        _actions.push_back(std::move(action));
        return;
    }
    float due = GameTimeNow() + time;
    std::lock_guard<std::mutex> guard(delayedLock_);
    _delayed.push_back(DelayedQueueItem{due, std::move(action)});
}

float Loom::GameTimeNow() const {
    std::thread::id ticking = mainThread_.load();
    // The platform clock is read directly on the ticking thread, or by anyone before the first
    // tick. Other threads get the time that Tick last published.
    if (ticking == std::thread::id() || ticking == std::this_thread::get_id()) return Platform::Time::time();
    return gameTimeAtTick_.load();
}

void Loom::RunGuarded(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        Console::LogError(Messages::LoomActionFailed, Platform::ExceptionMessage(e), Platform::ExceptionStack(e));
    } catch (...) {
        Console::LogError(Messages::LoomActionFailed, std::string("unknown exception"), std::string());
    }
}

void Loom::Tick() {
    mainThread_.store(std::this_thread::get_id());
    gameTimeAtTick_.store(Platform::Time::time());
    {
        std::lock_guard<std::mutex> guard(actionsLock_);
        _currentActions.clear();
        // The swap empties the queue in one step, so an immediate action queued by a running one
        // waits for the next tick.
        _currentActions.swap(_actions);
    }
    for (const auto& action : _currentActions) RunGuarded(action);
    // Clearing now frees what the actions captured instead of holding it until the next tick.
    _currentActions.clear();

    {
        // The clock is read again after the immediate actions, and the delayed queue is checked
        // against this value.
        float now = Platform::Time::time();
        gameTimeAtTick_.store(now);
        std::lock_guard<std::mutex> guard(delayedLock_);
        _currentDelayed.clear();
        // Due items leave in queue order; the rest keep theirs.
        auto keep = _delayed.begin();
        for (auto it = _delayed.begin(); it != _delayed.end(); ++it) {
            // With due times 1, 5 and 2 and now at 3, items 1 and 2 are taken in that order and 5
            // moves to the front slot.
            if (it->time <= now) {
                _currentDelayed.push_back(std::move(*it));
            } else {
                if (keep != it) *keep = std::move(*it);
                ++keep;
            }
        }
        _delayed.erase(keep, _delayed.end());
    }
    for (const auto& item : _currentDelayed) RunGuarded(item.action);
    _currentDelayed.clear();
}

void Loom::RunAsync(std::function<void()> action) {
    // One check-and-increment, so concurrent callers never exceed the limit.
    int inFlight = numThreads_.load();
    for (;;) {
        if (inFlight < maxThreads) {
            // A failed exchange reloads inFlight, so the limit is tested again before the next
            // try.
            if (numThreads_.compare_exchange_weak(inFlight, inFlight + 1)) break;
            continue;
        }
        // At the limit the calling thread itself waits here, polling each millisecond until a slot
        // is free.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        inFlight = numThreads_.load();
    }
    auto item = [this, action = std::move(action)] {
        try {
            if (action) action();
        } catch (const std::exception& e) {
            Console::LogError(Messages::LoomRunAsyncFailed, Platform::ExceptionMessage(e), Platform::ExceptionStack(e));
        } catch (...) {
            Console::LogError(Messages::LoomRunAsyncFailed, std::string("unknown exception"), std::string());
        }
        // Reached after a caught exception as well, so a failed action gives its slot back.
        numThreads_.fetch_sub(1);
    };
    // A refused item will not run, so its slot is returned here.
    if (!Platform::ThreadPool::Shared().QueueUserWorkItem(std::move(item))) numThreads_.fetch_sub(1);
}

int Loom::PendingActionCount() const {
    std::lock_guard<std::mutex> guard(actionsLock_);
    return static_cast<int>(_actions.size());
}

int Loom::PendingDelayedCount() const {
    std::lock_guard<std::mutex> guard(delayedLock_);
    return static_cast<int>(_delayed.size());
}

void Loom::ResetForTests() {
    mainThread_.store(std::thread::id());
    gameTimeAtTick_.store(0);
    {
        std::lock_guard<std::mutex> guard(actionsLock_);
        _actions.clear();
    }
    std::lock_guard<std::mutex> guard(delayedLock_);
    _delayed.clear();
}

}  // namespace VantorEngine
