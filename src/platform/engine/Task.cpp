/*
 * Completes tasks by posting their waiting coroutines to the main-thread queue, and builds a timed
 * task from a global routine.
 */
#include "platform/engine/Task.h"

#include "platform/system/Log.h"

namespace engine::detail {

TaskStateBase::~TaskStateBase() {
    if (error && !observed) Log::Error("A task failed and nobody read its error: " + ErrorMessage());
}

void TaskStateBase::Finish() {
    done = true;
    // Moved out first, so the list is empty before anything resumes.
    auto waiting = std::move(continuations);
    continuations.clear();
    for (auto h : waiting) MainThread::Post([h] { h.resume(); });
}

std::string TaskStateBase::ErrorMessage() const {
    return DescribeException(error);
}

}  // namespace engine::detail

namespace engine {

Task<void> DelayRealtime(double seconds) {
    TaskSource<void> source;
    auto task = source.GetTask();
    // Parameters are copied into the coroutine frame; captures would die with the temporary
    // lambda.
    StartGlobalRoutine([](TaskSource<void> done, double wait) -> Routine {
        co_await WaitSecondsRealtime(wait);
        done.SetResult();
    }(source, seconds));
    return task;
}

}  // namespace engine
