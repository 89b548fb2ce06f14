/*
 * Hands work from posting threads to one background thread through a queue guarded by a mutex.
 */
#include "platform/services/WorkerThread.h"

#include <exception>

#include "platform/system/Log.h"

namespace engine::services {

WorkerThread::~WorkerThread() {
    {
        // Set under the mutex so that the worker cannot miss it between testing its condition and
        // going to sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void WorkerThread::Post(std::function<void()> work) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(work));
        // Started under the lock, so two first posts at once create one thread.
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
}

void WorkerThread::Run() {
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Tests the queue and not stopping_, so queued work is finished before the thread
            // ends.
            if (queue_.empty()) return;
            work = std::move(queue_.front());
            queue_.pop_front();
        }
        // Runs outside the lock, so work may itself call Post.
        try {
            work();
        } catch (const std::exception& e) {
            Log::Error(std::string("Work on a service thread threw: ") + e.what());
        }
    }
}

}  // namespace engine::services
