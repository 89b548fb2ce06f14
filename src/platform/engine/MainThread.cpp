#include "platform/engine/MainThread.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/system/Log.h"

namespace engine {
namespace {

struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> actions;
    std::thread::id mainThread = std::this_thread::get_id();
};

// Built on first use, which the engine makes happen at start-up; never destroyed, so a worker
// that posts late still finds it.
Queue& TheQueue() {
    static Queue* queue = new Queue;
    return *queue;
}

}  // namespace

void MainThread::Post(std::function<void()> action) {
    auto& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.actions.push_back(std::move(action));
}

bool MainThread::IsMainThread() {
    return std::this_thread::get_id() == TheQueue().mainThread;
}

void MainThread::ClaimCurrentThread() {
    auto& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.mainThread = std::this_thread::get_id();
}

int MainThread::RunPending() {
    auto& q = TheQueue();
    int count = 0;
    for (;;) {
        std::vector<std::function<void()>> batch;
        {
            std::lock_guard lock(q.mutex);
            if (q.actions.empty()) return count;
            batch.swap(q.actions);
        }
        // Run outside the lock, so an action (or a worker) may post while this runs.
        for (auto& action : batch) {
            ++count;
            try {
                action();
            } catch (...) {
                // Whatever it threw, the rest of the queue still runs.
                Log::Error("Main-thread action threw: " + DescribeException());
            }
        }
    }
}

void MainThread::DropPending() {
    auto& q = TheQueue();
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(q.mutex);
        dropped.swap(q.actions);
    }
}

}  // namespace engine
