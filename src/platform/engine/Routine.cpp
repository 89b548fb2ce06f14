/*
 * Runs coroutines from a table of entries, one for each started routine. A co_await writes what
 * the routine waits for onto its entry, and a pass later compares that with the frame count, the
 * clocks, a predicate or a task and resumes those that are ready through Run. Finish and Kill take
 * entries out of entries_, which owns them, while order_ keeps the ids in start order and is
 * cleaned at the end of a pass. Code that resumes or destroys a routine goes by id and looks the
 * entry up again, because either step can run user code that changes the table.
 */
#include "platform/engine/Routine.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/Task.h"
#include "platform/engine/Time.h"
#include "platform/system/Log.h"

namespace engine {

// Staying suspended at the end keeps the coroutine frame alive, so Run can still ask done() and
// Finish can destroy the frame. Without this the frame would free itself and the stored handle
// would dangle.
std::suspend_always Routine::promise_type::final_suspend() noexcept {
    return {};
}

// The exception goes no further than the log. The routine then reaches its final suspend and is
// finished as usual, so a waiting parent goes on as if the child had returned.
void Routine::promise_type::unhandled_exception() {
    std::string where;
    if (entry && entry->owned) {
        if (auto* owner = entry->owner.get(); owner && owner->gameObject())
            where = " (on " + owner->gameObject()->Path() + ")";
    }
    Log::Error("Routine ended by an exception" + where + ": " + DescribeException());
}

// Returning false resumes the parent without a wait. With no entry or no engine the child is not
// released, so its Routine still owns it and destroys it unrun.
bool Routine::Awaiter::await_suspend(Handle parent) {
    auto* entry = parent.promise().entry;
    if (!entry || !Engine::Exists()) return false;
    // Continue at once when the child is over within its first stretch.
    return Engine::Current().routines().StartChild(child->Release(), *entry);
}

bool RoutineHandle::IsRunning() const {
    return id_ != 0 && Engine::Exists() && Engine::Current().routines().IsRunning(id_);
}

RoutineHandle StartGlobalRoutine(Routine routine) {
    return Engine::Current().routines().Start(std::move(routine), nullptr);
}

void StopRoutine(RoutineHandle handle) {
    if (handle && Engine::Exists()) Engine::Current().routines().Stop(handle.id());
}

namespace detail {

void WaitAwaiter::await_suspend(Routine::Handle h) {
    auto* entry = h.promise().entry;
    if (!entry) return;
    entry->wait = kind;
    // The frame is stamped so that frame, time and predicate waits cannot end in the frame they
    // began: a wait set in frame 10 is ready in frame 11 at the earliest, even for 0 seconds.
    entry->frame = Time::frameCount();
    if (kind == WaitKind::ScaledSeconds) entry->until = Time::time() + seconds;
    if (kind == WaitKind::RealSeconds) entry->until = Time::realtimeSinceStartup() + seconds;
    entry->predicate = std::move(predicate);
}

void RegisterRoutineTaskWait(Routine::Handle h, std::shared_ptr<TaskStateBase> state) {
    auto* entry = h.promise().entry;
    if (!entry) return;
    entry->wait = WaitKind::Task;
    entry->frame = Time::frameCount();
    entry->task = std::move(state);
}

void RegisterRoutineTaskWait(Routine::Handle h, std::shared_ptr<TaskStateBase> state, double timeoutSeconds) {
    auto* entry = h.promise().entry;
    if (!entry) return;
    entry->wait = WaitKind::TaskOrRealSeconds;
    entry->frame = Time::frameCount();
    entry->until = Time::realtimeSinceStartup() + timeoutSeconds;
    entry->task = std::move(state);
}

}  // namespace detail

// ---- scheduler ----

RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

// The entry lives behind a unique_ptr, so the pointer stored in the promise stays good when the
// map rehashes.
detail::RoutineEntry& RoutineScheduler::Add(Routine::Handle handle, Component* owner) {
    auto entry = std::make_unique<detail::RoutineEntry>();
    entry->id = nextId_++;
    entry->handle = handle;
    // Kept apart from owner, so that Pass can tell a routine whose component has gone from a
    // global one that had none.
    entry->owned = owner != nullptr;
    entry->owner = owner;
    handle.promise().entry = entry.get();
    auto& ref = *entry;
    order_.push_back(ref.id);
    entries_.emplace(ref.id, std::move(entry));
    return ref;
}

// Runs the first stretch before returning, so the handle may already read as not running. An empty
// routine gives the handle with id 0.
RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
    if (!routine) return {};
    auto& entry = Add(routine.Release(), owner);
    // Copied first, because Run may remove the entry and leave the reference dangling.
    auto id = entry.id;
    Run(entry);
    return RoutineHandle(id);
}

bool RoutineScheduler::StartChild(Routine::Handle child, detail::RoutineEntry& parent) {
    auto& entry = Add(child, parent.owned ? parent.owner.get() : nullptr);
    entry.owned = parent.owned;
    entry.parent = parent.id;
    auto childId = entry.id;
    // While this is set, Finish does not resume the parent, which is still inside its own
    // await_suspend. A child that ends here is reported by the false below instead.
    parent.startingChild = true;
    Run(entry);
    parent.startingChild = false;
    if (!IsRunning(childId)) return false;
    parent.wait = detail::WaitKind::Child;
    parent.child = childId;
    return true;
}

detail::RoutineEntry* RoutineScheduler::Find(std::uint64_t id) {
    auto it = entries_.find(id);
    return it == entries_.end() ? nullptr : it->second.get();
}

void RoutineScheduler::Run(detail::RoutineEntry& entry) {
    auto id = entry.id;
    // Cleared before the resume, since the next co_await inside it writes the new wait to these
    // same fields.
    entry.wait = detail::WaitKind::None;
    entry.predicate = nullptr;
    entry.task.reset();
    entry.running = true;
    entry.handle.resume();
    auto* e = Find(id);
    if (!e) return;
    e->running = false;
    // A stop asked for while the routine was on the stack was only noted by Kill; now that it is
    // suspended it can be carried out.
    if (e->stopRequested) {
        Kill(id);
        return;
    }
    if (e->handle.done()) Finish(id);
}

// The entry leaves the table before the frame is destroyed, so destructors that call the scheduler
// no longer find it. The waiting parent is resumed in the same call, and if it ends too, its own
// parent follows.
void RoutineScheduler::Finish(std::uint64_t id) {
    auto it = entries_.find(id);
    if (it == entries_.end()) return;
    auto entry = std::move(it->second);
    entries_.erase(it);
    entry->handle.destroy();
    if (auto* parent = Find(entry->parent);
        parent && parent->wait == detail::WaitKind::Child && parent->child == id && !parent->startingChild) {
        parent->child = 0;
        Run(*parent);
    }
}

void RoutineScheduler::Kill(std::uint64_t id) {
    auto* entry = Find(id);
    if (!entry) return;
    if (entry->running) {
        entry->stopRequested = true;
        return;
    }
    if (entry->wait == detail::WaitKind::Child) {
        // The link is cut first, so that killing the child does not touch this entry. The
        // recursion takes down the whole chain of awaited routines.
        if (auto* child = Find(entry->child)) child->parent = 0;
        Kill(entry->child);
    }
    // Looked up again, since the child's destructors may have changed the table.
    auto it = entries_.find(id);
    if (it == entries_.end()) return;
    auto owned = std::move(it->second);
    entries_.erase(it);
    owned->handle.destroy();  // runs the destructors of the routine's locals
    // A parent waiting on a stopped child goes on in the next pass.
    if (auto* parent = Find(owned->parent);
        parent && parent->wait == detail::WaitKind::Child && parent->child == id) {
        parent->child = 0;
        // None counts as ready in both the frame and the answered pass, so whichever comes next
        // resumes the parent.
        parent->wait = detail::WaitKind::None;
    }
}

void RoutineScheduler::Stop(std::uint64_t id) {
    Kill(id);
}

// Also stops routines whose owner has already gone. The ids are gathered first, because a
// destructor run by Kill may start a routine and grow order_.
void RoutineScheduler::StopAllFor(const Component* owner) {
    std::vector<std::uint64_t> ids;
    for (auto id : order_)
        if (auto* e = Find(id); e && e->owned && (e->owner.get() == owner || !e->owner)) ids.push_back(id);
    for (auto id : ids) Kill(id);
}

void RoutineScheduler::StopAll() {
    // Children first, so no parent is resumed by the stop of its child.
    while (!entries_.empty()) {
        // A child is added after its parent, so going backwards reaches it first.
        std::vector<std::uint64_t> ids(order_.rbegin(), order_.rend());
        std::size_t before = entries_.size();
        for (auto id : ids) {
            if (auto* e = Find(id)) {
                e->running = false;
                e->parent = 0;
                Kill(id);
            }
        }
        order_.clear();
        for (auto& [id, e] : entries_) order_.push_back(id);
        // Destructors may start new routines, hence the repeated rounds. A round that does not
        // shrink the table ends the loop: if 3 routines are stopped and their destructors leave 3
        // new ones, it gives up instead of spinning.
        if (entries_.size() >= before) break;
    }
}

bool RoutineScheduler::Ready(const detail::RoutineEntry& e) const {
    using detail::WaitKind;
    // Absorbs rounding: 0.2 seconds from 0.1 gives an end of 0.30000000000000004, and a clock at
    // 0.3 must still count as there.
    constexpr double kEpsilon = 1e-9;
    switch (e.wait) {
        case WaitKind::None:
            return true;
        case WaitKind::NextFrame:
            return Time::frameCount() > e.frame;
        case WaitKind::EndOfFrame:
            return false;
        case WaitKind::ScaledSeconds:
            return Time::frameCount() > e.frame && Time::time() + kEpsilon >= e.until;
        case WaitKind::RealSeconds:
            return Time::frameCount() > e.frame && Time::realtimeSinceStartup() + kEpsilon >= e.until;
        case WaitKind::Until:
            // The frame test comes first, so the predicate is not called in the frame the wait
            // began. An empty predicate ends the wait, here and for While.
            return Time::frameCount() > e.frame && (!e.predicate || e.predicate());
        case WaitKind::While:
            return Time::frameCount() > e.frame && (!e.predicate || !e.predicate());
        case WaitKind::Child:
            // Finish resumes the parent directly, and Kill turns its wait into None, so there is
            // nothing to poll.
            return false;
        case WaitKind::Task:
            // There is no frame test, so a task can be answered in the same frame the wait began.
            return !e.task || e.task->done;
        case WaitKind::TaskOrRealSeconds:
            return !e.task || e.task->done ||
                   (Time::frameCount() > e.frame && Time::realtimeSinceStartup() + kEpsilon >= e.until);
    }
    return false;
}

// A task that is done, or a parent whose stopped child left it nothing to wait for.
bool Answered(const detail::RoutineEntry& e) {
    using detail::WaitKind;
    if (e.wait == WaitKind::None) return true;
    return (e.wait == WaitKind::Task || e.wait == WaitKind::TaskOrRealSeconds) && (!e.task || e.task->done);
}

void RoutineScheduler::Pass(PassKind kind) {
    // Works on a copy, so routines started during the pass are not visited until a later one, and
    // growth of order_ cannot upset the loop.
    std::vector<std::uint64_t> ids = order_;
    for (auto id : ids) {
        auto* e = Find(id);
        if (!e || e->running) continue;
        if (e->owned && !e->owner) {
            Kill(id);
            continue;
        }
        bool ready = kind == PassKind::EndOfFrame ? e->wait == detail::WaitKind::EndOfFrame
                     : kind == PassKind::Answered ? Answered(*e)
                                                  : Ready(*e);
        if (ready) Run(*e);
    }
    // Finish and Kill leave their ids behind in order_; they are dropped here, once nothing is
    // walking the list.
    std::erase_if(order_, [this](std::uint64_t id) { return !entries_.count(id); });
}

void RoutineScheduler::ResumePhase() {
    Pass(PassKind::Frame);
}
void RoutineScheduler::ResumeAnswered() {
    Pass(PassKind::Answered);
}
void RoutineScheduler::EndOfFramePhase() {
    Pass(PassKind::EndOfFrame);
}

}  // namespace engine
