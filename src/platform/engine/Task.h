#pragma once

#include <atomic>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/MainThread.h"
#include "platform/engine/Routine.h"

namespace engine {

// The error of a task whose source went away without an answer.
class TaskAbandoned : public std::runtime_error {
public:
    TaskAbandoned() : std::runtime_error("the task was abandoned without a result") {}
};

namespace detail {

// Lives on the main thread: completion, continuations and reads all happen there.
struct TaskStateBase {
    bool done = false;
    bool observed = false;
    std::exception_ptr error;
    std::vector<std::coroutine_handle<>> continuations;

    virtual ~TaskStateBase();
    void Finish();  // runs continuations through the main-thread queue
    std::string ErrorMessage() const;
};

template <class T>
struct TaskState : TaskStateBase {
    std::optional<T> value;
};
template <>
struct TaskState<void> : TaskStateBase {};

void RegisterRoutineTaskWait(Routine::Handle h, std::shared_ptr<TaskStateBase> state);
void RegisterRoutineTaskWait(Routine::Handle h, std::shared_ptr<TaskStateBase> state, double timeoutSeconds);

template <class T>
class TaskPromiseBase {
public:
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void unhandled_exception() {
        state->error = std::current_exception();
        state->Finish();
    }
};

// What both forms of Task share: the state and the questions about it.
template <class T>
class TaskBase {
public:
    using State = TaskState<T>;

    bool valid() const { return static_cast<bool>(state_); }
    bool IsDone() const { return state_ && state_->done; }
    bool IsFaulted() const { return IsDone() && state_->error; }
    bool IsSucceeded() const { return IsDone() && !state_->error; }
    std::exception_ptr Error() const {
        if (!state_) return nullptr;
        state_->observed = true;
        return state_->error;
    }
    std::string ErrorMessage() const {
        if (!state_) return {};
        state_->observed = true;
        return state_->ErrorMessage();
    }
    const std::shared_ptr<State>& state() const { return state_; }

protected:
    TaskBase() = default;
    explicit TaskBase(std::shared_ptr<State> state) : state_(std::move(state)) {}
    static std::shared_ptr<State> Finished(std::exception_ptr error = nullptr) {
        auto s = std::make_shared<State>();
        s->error = error;
        s->done = true;
        return s;
    }
    // Rethrows the error of a finished task.
    void Observe() const {
        state_->observed = true;
        if (state_->error) std::rethrow_exception(state_->error);
    }

    std::shared_ptr<State> state_;
};

// Awaiting a task: a routine polls it in the routine phase, a task function is resumed through
// the main-thread queue.
template <class T>
struct TaskAwaiterBase {
    std::shared_ptr<TaskState<T>> state;
    bool await_ready() const noexcept { return state->done; }
    void await_suspend(Routine::Handle h) { RegisterRoutineTaskWait(h, state); }
    void await_suspend(std::coroutine_handle<> h) { state->continuations.push_back(h); }
    void Observe() const {
        state->observed = true;
        if (state->error) std::rethrow_exception(state->error);
    }
};

struct TaskOrTimeoutAwaiter {
    std::shared_ptr<TaskStateBase> state;
    double seconds;
    bool await_ready() const noexcept { return !state || state->done; }
    void await_suspend(Routine::Handle h) { RegisterRoutineTaskWait(h, state, seconds); }
    void await_resume() const noexcept {}
};

}  // namespace detail

// An asynchronous result: started from the main thread, finishing there with a value or an error.
// A Task function (returning Task<T> and using co_return) starts at once, like a C# async method;
// co_await on a task resumes on the main thread and rethrows its error. A task's error that nobody
// reads is logged when the last handle goes.
template <class T = void>
class [[nodiscard]] Task : public detail::TaskBase<T> {
public:
    using State = detail::TaskState<T>;

    struct promise_type : detail::TaskPromiseBase<T> {
        Task get_return_object() { return Task(this->state); }
        template <class U>
        void return_value(U&& v) {
            this->state->value.emplace(std::forward<U>(v));
            this->state->Finish();
        }
    };

    Task() = default;
    explicit Task(std::shared_ptr<State> state) : detail::TaskBase<T>(std::move(state)) {}

    static Task FromResult(T value) {
        auto s = Task::Finished();
        s->value.emplace(std::move(value));
        return Task(s);
    }
    static Task FromError(std::exception_ptr error) { return Task(Task::Finished(error)); }

    // The value of a finished task; rethrows its error.
    const T& Result() const {
        this->Observe();
        return *this->state_->value;
    }

    struct Awaiter : detail::TaskAwaiterBase<T> {
        T await_resume() {
            this->Observe();
            return *this->state->value;
        }
    };
    Awaiter operator co_await() const { return Awaiter{{this->state_}}; }
};

template <>
class [[nodiscard]] Task<void> : public detail::TaskBase<void> {
public:
    using State = detail::TaskState<void>;

    struct promise_type : detail::TaskPromiseBase<void> {
        Task get_return_object() { return Task(this->state); }
        void return_void() { this->state->Finish(); }
    };

    Task() = default;
    explicit Task(std::shared_ptr<State> state) : TaskBase(std::move(state)) {}

    static Task Completed() { return Task(Finished()); }
    static Task FromError(std::exception_ptr error) { return Task(Finished(error)); }

    // Rethrows the error of a finished task.
    void Result() const { Observe(); }

    struct Awaiter : detail::TaskAwaiterBase<void> {
        void await_resume() { Observe(); }
    };
    Awaiter operator co_await() const { return Awaiter{{state_}}; }
};

// The producer side of a task, for service doors. SetResult and SetException may be called from
// any thread; the task finishes on the main thread. A source dropped without an answer finishes
// its task with TaskAbandoned, so nothing waits for ever.
template <class T = void>
class TaskSource {
public:
    TaskSource() : core_(std::make_shared<Core>()) {}

    Task<T> GetTask() const { return Task<T>(core_->state); }

    template <class U = T>
    bool SetResult(U&& value) requires(!std::is_void_v<T>) {
        if (core_->answered.exchange(true)) return false;
        auto state = core_->state;
        Deliver([state, v = T(std::forward<U>(value))]() mutable {
            state->value.emplace(std::move(v));
            state->Finish();
        });
        return true;
    }
    bool SetResult() requires(std::is_void_v<T>) {
        if (core_->answered.exchange(true)) return false;
        auto state = core_->state;
        Deliver([state] { state->Finish(); });
        return true;
    }
    bool SetException(std::exception_ptr error) {
        if (core_->answered.exchange(true)) return false;
        core_->Fail(error);
        return true;
    }
    template <class E>
    bool SetError(E error) {
        return SetException(std::make_exception_ptr(std::move(error)));
    }
    bool IsAnswered() const { return core_->answered; }

private:
    struct Core {
        std::shared_ptr<detail::TaskState<T>> state = std::make_shared<detail::TaskState<T>>();
        std::atomic<bool> answered{false};

        void Fail(std::exception_ptr error) {
            auto s = state;
            Deliver([s, error] {
                s->error = error;
                s->Finish();
            });
        }
        ~Core() {
            if (!answered.exchange(true)) Fail(std::make_exception_ptr(TaskAbandoned()));
        }
    };

    template <class F>
    static void Deliver(F&& finish) {
        if (MainThread::IsMainThread())
            finish();
        else
            MainThread::Post(std::forward<F>(finish));
    }

    std::shared_ptr<Core> core_;
};

// In a routine: goes on as soon as the task is done (in the routine phase of the frame it finishes
// in) or once `seconds` of real time have passed, whichever comes first. It neither reads the
// task's value nor rethrows its error: the routine looks at the task afterwards.
template <class T>
detail::TaskOrTimeoutAwaiter WaitForTask(const Task<T>& task, double seconds) {
    return {task.state(), seconds};
}

// A task that finishes after this many seconds of the unscaled clock: a wait for task code, which
// cannot wait on a routine's instructions. It runs on a global routine, so it outlives the caller.
Task<void> DelayRealtime(double seconds);

}  // namespace engine
