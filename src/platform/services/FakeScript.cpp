/*
 * Picks a reply for each named call and runs its answer at the moment the reply asks for. Take
 * journals the call and chooses the reply, Schedule times the action, and CompleteWith ties that
 * action to a task.
 */
#include "platform/services/FakeScript.h"

#include <algorithm>

#include "platform/engine/MainThread.h"
#include "platform/engine/Routine.h"

namespace engine::services {
namespace {

Routine AfterFrames(int frames, std::function<void()> action) {
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    action();
}

Routine AfterSeconds(double seconds, std::function<void()> action) {
    co_await WaitSecondsRealtime(seconds);
    action();
}

}  // namespace

int FakeScript::Count(std::string_view call) const {
    return static_cast<int>(std::count(journal_.begin(), journal_.end(), call));
}

void FakeScript::ReleaseHeld() {
    // Moved out first, because an action may make a new held call; that one joins the emptied list
    // and waits for the next release.
    auto held = std::move(held_);
    held_.clear();
    for (auto& action : held) action();
}

Reply FakeScript::Take(const std::string& call) {
    journal_.push_back(call);
    // With a standing reply A and one queued reply B, three calls get B, A, A. A drained queue
    // stays in the map, hence the empty check.
    if (auto it = queued_.find(call); it != queued_.end() && !it->second.empty()) {
        Reply reply = std::move(it->second.front());
        it->second.pop_front();
        return reply;
    }
    if (auto it = standing_.find(call); it != standing_.end()) return it->second;
    return Reply::AtOnce();
}

void FakeScript::Schedule(const Reply& reply, std::function<void()> onMain) {
    switch (reply.timing) {
        case Reply::Timing::AtOnce:
            onMain();
            break;
        case Reply::Timing::AfterFrames:
            StartGlobalRoutine(AfterFrames(reply.frames, std::move(onMain)));
            break;
        case Reply::Timing::AfterSeconds:
            StartGlobalRoutine(AfterSeconds(reply.seconds, std::move(onMain)));
            break;
        case Reply::Timing::OnOtherThread:
            // The worker only posts, so the action still runs on the main thread.
            worker_.Post([action = std::move(onMain)] { MainThread::Post(action); });
            break;
        case Reply::Timing::Held:
            held_.push_back(std::move(onMain));
            break;
    }
}

Task<void> FakeScript::CompleteWith(const Reply& reply, std::function<void(bool)> settle) {
    TaskSource<void> source;
    Task<void> task = source.GetTask();
    Schedule(reply, [source, error = reply.error, settle]() mutable {
        // Settled before the task finishes, so code waiting on the task finds the double's state
        // already changed.
        if (settle) settle(!error);
        if (error)
            source.SetException(error);
        else
            source.SetResult();
    });
    return task;
}

}  // namespace engine::services
