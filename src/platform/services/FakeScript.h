#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Task.h"
#include "platform/services/Reply.h"
#include "platform/services/WorkerThread.h"

namespace engine::services {

// The scriptable part shared by the test doubles: how each call answers (Reply), and a journal of
// what was asked. Calls are named by the door's method names ("SignInAnonymously").
class FakeScript {
public:
    // Every later `call` answers this way, until set again.
    void Set(const std::string& call, Reply reply) { standing_[call] = std::move(reply); }
    // Only the next `call` answers this way; queued answers come before the standing one.
    void Next(const std::string& call, Reply reply) { queued_[call].push_back(std::move(reply)); }

    const std::vector<std::string>& journal() const { return journal_; }
    int Count(std::string_view call) const;
    void ClearJournal() { journal_.clear(); }

    int heldCount() const { return static_cast<int>(held_.size()); }
    // Answers every held call, in the order they were made.
    void ReleaseHeld();

    // Records `call` and gives the reply that applies to it.
    Reply Take(const std::string& call);
    // Runs `onMain` on the main thread when the reply says (a worker posts it for OnOtherThread).
    void Schedule(const Reply& reply, std::function<void()> onMain);

    // Answers a task-returning call with `value`, or with the reply's error. `settle` runs on the
    // main thread just before the task finishes, with true on success: there a double changes its
    // own state, as the real service would when its answer arrives.
    template <class T>
    Task<T> Answer(const std::string& call, T value, std::function<void(bool)> settle = nullptr) {
        return AnswerWith(Take(call), std::move(value), std::move(settle));
    }
    // The same for a call without a value.
    Task<void> Complete(const std::string& call, std::function<void(bool)> settle = nullptr) {
        return CompleteWith(Take(call), std::move(settle));
    }
    // The same with a reply already taken (a double may add an error of its own to it).
    template <class T>
    Task<T> AnswerWith(const Reply& reply, T value, std::function<void(bool)> settle = nullptr) {
        TaskSource<T> source;
        Task<T> task = source.GetTask();
        Schedule(reply, [source, value = std::move(value), error = reply.error, settle]() mutable {
            if (settle) settle(!error);
            if (error)
                source.SetException(error);
            else
                source.SetResult(std::move(value));
        });
        return task;
    }
    Task<void> CompleteWith(const Reply& reply, std::function<void(bool)> settle = nullptr);

private:
    std::map<std::string, Reply> standing_;
    std::map<std::string, std::deque<Reply>> queued_;
    std::vector<std::string> journal_;
    std::vector<std::function<void()>> held_;
    WorkerThread worker_;  // declared last: joined before the rest goes
};

}  // namespace engine::services
