#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace engine {

namespace detail {

struct RoutineEntry {
    std::uint64_t id = 0;
    Routine::Handle handle;
    Ref<Component> owner;
    bool owned = false;

    WaitKind wait = WaitKind::None;
    int frame = 0;     // frame in which the wait began
    double until = 0;  // for second waits
    std::function<bool()> predicate;
    std::shared_ptr<TaskStateBase> task;
    std::uint64_t child = 0;
    std::uint64_t parent = 0;

    bool running = false;
    bool startingChild = false;
    bool stopRequested = false;
};

}  // namespace detail

// Keeps started routines and resumes them in the routine and end-of-frame phases.
class RoutineScheduler {
public:
    ~RoutineScheduler();

    RoutineHandle Start(Routine routine, Component* owner);
    void Stop(std::uint64_t id);
    void StopAllFor(const Component* owner);
    void StopAll();
    bool IsRunning(std::uint64_t id) const { return entries_.count(id) != 0; }
    int Count() const { return static_cast<int>(entries_.size()); }

    // Every routine whose wait is over; frame, time and predicate waits are looked at once a frame.
    void ResumePhase();
    // Only the routines whose awaited task is done: the answers that arrive during the routine
    // phase.
    void ResumeAnswered();
    void EndOfFramePhase();

    // For awaitables.
    detail::RoutineEntry* Find(std::uint64_t id);
    bool StartChild(Routine::Handle child, detail::RoutineEntry& parent);

private:
    detail::RoutineEntry& Add(Routine::Handle handle, Component* owner);
    void Run(detail::RoutineEntry& entry);
    void Finish(std::uint64_t id);
    void Kill(std::uint64_t id);
    bool Ready(const detail::RoutineEntry& entry) const;
    enum class PassKind { Frame, Answered, EndOfFrame };
    void Pass(PassKind kind);

    std::unordered_map<std::uint64_t, std::unique_ptr<detail::RoutineEntry>> entries_;
    std::vector<std::uint64_t> order_;
    std::uint64_t nextId_ = 1;
};

}  // namespace engine
