#pragma once
// A small pool of worker threads for background work items. Items run in queue order on
// whichever worker is free; a failure escaping an item is swallowed so that it cannot take a
// worker (or the process) down: callers that care catch inside the item.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Platform {

class ThreadPool {
public:
    explicit ThreadPool(std::size_t workerCount);
    // Stops the workers; items still queued are dropped, running ones finish first.
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    // Queues an item; false (and nothing queued) for an empty item or a stopped pool.
    bool QueueUserWorkItem(std::function<void()> item);

    // Stops taking items, lets running items finish and joins the workers. Idempotent.
    void Shutdown();

    std::size_t WorkerCount() const { return workers_.size(); }
    // Items queued but not yet taken by a worker.
    std::size_t PendingCount() const;

    // The process-wide pool, made on first use.
    static ThreadPool& Shared();

private:
    void WorkerLoop();

    mutable std::mutex lock_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> queue_;
    std::vector<std::thread> workers_;
    bool stopping_ = false;
};

}  // namespace Platform
