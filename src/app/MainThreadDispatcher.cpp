#include "app/MainThreadDispatcher.h"

#include <deque>
#include <mutex>
#include <utility>

#include "platform/engine/GameObject.h"

namespace Nilo {

namespace {

struct Queued {
    MainThreadDispatcher::ActionWithArg action;
    std::any arg;
};

struct Queues {
    std::mutex lockObj;
    std::deque<MainThreadDispatcher::Action> actionsWithoutArgs;
    std::deque<Queued> actionsWithArgs;
};

// Never destroyed: a worker that posts while the program ends still finds its queue.
Queues& TheQueues() {
    static Queues* queues = new Queues;
    return *queues;
}

// Puts what a failed pass did not reach back at the head of its queue, ahead of anything queued
// meanwhile, so the order of arrival holds.
template <class T>
void Requeue(std::deque<T>& queue, std::deque<T>& rest, std::size_t from) {
    queue.insert(queue.begin(), std::make_move_iterator(rest.begin() + static_cast<std::ptrdiff_t>(from)),
                 std::make_move_iterator(rest.end()));
}

}  // namespace

void MainThreadDispatcher::RunOnMainThread(Action action) {
    auto& q = TheQueues();
    std::lock_guard lock(q.lockObj);
    q.actionsWithoutArgs.push_back(std::move(action));
}

void MainThreadDispatcher::RunOnMainThread(ActionWithArg action, std::any arg) {
    auto& q = TheQueues();
    std::lock_guard lock(q.lockObj);
    q.actionsWithArgs.push_back({std::move(action), std::move(arg)});
}

void MainThreadDispatcher::ResetStatics() {
    instance.Reset();
    auto& q = TheQueues();
    std::deque<Action> withoutArgs;
    std::deque<Queued> withArgs;
    {
        std::lock_guard lock(q.lockObj);
        withoutArgs.swap(q.actionsWithoutArgs);
        withArgs.swap(q.actionsWithArgs);
    }
}

void MainThreadDispatcher::Awake() {
    if (instance) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

void MainThreadDispatcher::Update() {
    if (instance.get() != this) return;  // a second dispatcher on its way out
    RunPass();
}

void MainThreadDispatcher::RunPass() {
    auto& q = TheQueues();
    for (;;) {
        std::deque<Action> withoutArgs;
        std::deque<Queued> withArgs;
        {
            std::lock_guard lock(q.lockObj);
            if (q.actionsWithoutArgs.empty() && q.actionsWithArgs.empty()) return;
            withoutArgs.swap(q.actionsWithoutArgs);
            withArgs.swap(q.actionsWithArgs);
        }
        // Game callbacks run without the lock, so a worker that posts meanwhile never waits on them.
        std::size_t ran = 0;
        try {
            for (; ran < withoutArgs.size(); ++ran)
                if (withoutArgs[ran]) withoutArgs[ran]();
        } catch (...) {
            std::lock_guard lock(q.lockObj);
            Requeue(q.actionsWithoutArgs, withoutArgs, ran + 1);
            Requeue(q.actionsWithArgs, withArgs, 0);
            throw;
        }
        ran = 0;
        try {
            for (; ran < withArgs.size(); ++ran)
                if (withArgs[ran].action) withArgs[ran].action(withArgs[ran].arg);
        } catch (...) {
            std::lock_guard lock(q.lockObj);
            Requeue(q.actionsWithArgs, withArgs, ran + 1);
            throw;
        }
    }
}

}  // namespace Nilo
