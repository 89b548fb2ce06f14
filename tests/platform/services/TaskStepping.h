#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "host/HeadlessHost.h"
#include "platform/engine/Task.h"

namespace services_test {

// Steps frames until the task is done. Answers from other threads may need real time to arrive,
// so each frame also yields a moment; the bound only keeps a broken door from hanging the run.
template <class T>
bool StepUntilDone(host::HeadlessHost& host, const engine::Task<T>& task, int maxFrames = 5000) {
    for (int i = 0; i < maxFrames && !task.IsDone(); ++i) {
        host.Step();
        if (!task.IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return task.IsDone();
}

// The task's value once done (a failure fails the test with its message).
template <class T>
T Await(host::HeadlessHost& host, const engine::Task<T>& task) {
    EXPECT_TRUE(StepUntilDone(host, task));
    if (task.IsFaulted()) ADD_FAILURE() << "task failed: " << task.ErrorMessage();
    if constexpr (!std::is_void_v<T>) return task.IsSucceeded() ? task.Result() : T{};
}

// The error a task failed with, as E (fails the test when it succeeded or failed otherwise).
template <class E, class T>
E AwaitError(host::HeadlessHost& host, const engine::Task<T>& task) {
    EXPECT_TRUE(StepUntilDone(host, task));
    try {
        task.Result();
    } catch (const E& e) {
        return e;
    } catch (const std::exception& e) {
        ADD_FAILURE() << "failed with another error: " << e.what();
        throw;
    }
    ADD_FAILURE() << "the task succeeded";
    throw std::logic_error("no error");
}

}  // namespace services_test
