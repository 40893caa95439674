#include "platform/ThreadPool.h"

#include <algorithm>

namespace Platform {

ThreadPool::ThreadPool(std::size_t workerCount) {
    workerCount = std::max<std::size_t>(workerCount, 1);
    workers_.reserve(workerCount);
    for (std::size_t i = 0; i < workerCount; ++i) workers_.emplace_back([this] { WorkerLoop(); });
}

ThreadPool::~ThreadPool() { Shutdown(); }

bool ThreadPool::QueueUserWorkItem(std::function<void()> item) {
    if (!item) return false;
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (stopping_) return false;
        queue_.push_back(std::move(item));
    }
    wake_.notify_one();
    return true;
}

void ThreadPool::Shutdown() {
    std::vector<std::thread> workers;
    {
        std::lock_guard<std::mutex> guard(lock_);
        stopping_ = true;
        queue_.clear();
        // Taken out under the lock, so two callers never join the same thread.
        workers.swap(workers_);
    }
    wake_.notify_all();
    for (auto& worker : workers) {
        if (worker.get_id() == std::this_thread::get_id()) {
            // Called from an item: this worker cannot join itself. It stays for a later
            // Shutdown (the destructor) to join once the item has returned.
            std::lock_guard<std::mutex> guard(lock_);
            workers_.push_back(std::move(worker));
        } else if (worker.joinable()) {
            worker.join();
        }
    }
}

std::size_t ThreadPool::PendingCount() const {
    std::lock_guard<std::mutex> guard(lock_);
    return queue_.size();
}

void ThreadPool::WorkerLoop() {
    for (;;) {
        std::function<void()> item;
        {
            std::unique_lock<std::mutex> guard(lock_);
            wake_.wait(guard, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            item = std::move(queue_.front());
            queue_.pop_front();
        }
        try {
            item();
        } catch (...) {
            // Swallowed: a worker outlives the items it runs.
        }
    }
}

ThreadPool& ThreadPool::Shared() {
    // Background items block on files and sockets, so a few more workers than cores pay off;
    // never destroyed, so items still running at exit never meet a dead pool.
    static ThreadPool* pool = new ThreadPool(std::clamp<std::size_t>(std::thread::hardware_concurrency(), 4, 8));
    return *pool;
}

}  // namespace Platform
