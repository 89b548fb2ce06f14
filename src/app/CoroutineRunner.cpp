#include "app/CoroutineRunner.h"

#include <utility>

namespace Nilo {

namespace {
engine::Routine RunCallback(std::function<void()> callback) {
    if (callback) callback();
    co_await engine::NextFrame();
}

engine::Routine Wait(float seconds) { co_await engine::WaitSeconds(seconds); }
}  // namespace

void CoroutineRunner::Awake() { instance = this; }

// Started on enable rather than once at creation, so a runner whose object was switched off and
// on again still works its queue.
void CoroutineRunner::OnEnable() { StartRoutine(Process()); }

void CoroutineRunner::AddQueue(engine::Routine routine, bool end) {
    if (end)
        actions.push_back(std::move(routine));
    else
        actions.push_front(std::move(routine));
}

void CoroutineRunner::AddQueue(std::function<void()> callback, bool end) {
    AddQueue(RunCallback(std::move(callback)), end);
}

void CoroutineRunner::EnqueueWait(float seconds) { AddQueue(Wait(seconds), true); }

engine::Routine CoroutineRunner::Process() {
    for (;;) {
        if (actions.empty()) {
            co_await engine::NextFrame();
            continue;
        }
        engine::Routine next = std::move(actions.front());
        actions.pop_front();
        // A routine that throws is ended at its own boundary by the engine, so the queue goes on.
        co_await std::move(next);
    }
}

}  // namespace Nilo
