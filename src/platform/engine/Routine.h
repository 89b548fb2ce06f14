#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace engine {

class Component;
class RoutineScheduler;
namespace detail {
struct RoutineEntry;
struct TaskStateBase;
}  // namespace detail

// A resumable routine (a C++20 coroutine). Write one as a function returning Routine and start it
// with Component::StartRoutine; it waits with co_await on the awaitables below.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        detail::RoutineEntry* entry = nullptr;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept;
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    explicit operator bool() const { return static_cast<bool>(handle_); }
    // Hands the coroutine over (to the scheduler).
    Handle Release() { return std::exchange(handle_, {}); }

    // co_await of another routine runs it as part of this one: its first stretch at once, and this
    // routine goes on when it ends (or is stopped).
    struct Awaiter {
        Routine* child;
        bool await_ready() const noexcept { return !child->handle_; }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() && { return Awaiter{this}; }
    Awaiter operator co_await() & { return Awaiter{this}; }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// Refers to a started routine; stays valid (reading as not running) after it ends.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::uint64_t id) : id_(id) {}
    bool IsRunning() const;
    std::uint64_t id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    bool operator==(const RoutineHandle&) const = default;

private:
    std::uint64_t id_ = 0;
};

namespace detail {

enum class WaitKind {
    None,
    NextFrame,
    EndOfFrame,
    ScaledSeconds,
    RealSeconds,
    Until,
    While,
    Child,
    Task,
    TaskOrRealSeconds
};

// A wait that a routine's co_await sets on its entry.
struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> predicate;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

}  // namespace detail

// Resumes in the next frame's routine phase.
inline detail::WaitAwaiter NextFrame() {
    return {detail::WaitKind::NextFrame, 0, nullptr};
}
// Resumes at the end of this frame, after rendering.
inline detail::WaitAwaiter EndOfFrame() {
    return {detail::WaitKind::EndOfFrame, 0, nullptr};
}
// Scaled seconds: stands still while the time scale is 0.
inline detail::WaitAwaiter WaitSeconds(double seconds) {
    return {detail::WaitKind::ScaledSeconds, seconds, nullptr};
}
inline detail::WaitAwaiter WaitSecondsRealtime(double seconds) {
    return {detail::WaitKind::RealSeconds, seconds, nullptr};
}
namespace detail {
// g++ 12 destroys a temporary with a destructor that is passed to a call inside a co_await twice,
// so a predicate that owns something (a lambda capturing a Ref or a shared_ptr by value, or a
// std::function made on the spot) would release it twice. Such a predicate must be a named
// std::function<bool()> made before the co_await; lambdas capturing by reference or `this` are fine.
template <class F>
std::function<bool()> SafePredicate(F&& predicate) {
    using Callable = std::decay_t<F>;
    static_assert(
        std::is_trivially_destructible_v<Callable> ||
            (std::is_same_v<Callable, std::function<bool()>> && std::is_lvalue_reference_v<F>),
        "a predicate that owns something must be a named std::function<bool()> made before the co_await");
    return std::function<bool()>(std::forward<F>(predicate));
}
}  // namespace detail

// The predicate is checked once per frame, from the next frame on.
template <class F>
detail::WaitAwaiter WaitUntil(F&& predicate) {
    return {detail::WaitKind::Until, 0, detail::SafePredicate(std::forward<F>(predicate))};
}
template <class F>
detail::WaitAwaiter WaitWhile(F&& predicate) {
    return {detail::WaitKind::While, 0, detail::SafePredicate(std::forward<F>(predicate))};
}

// Starts a routine that belongs to no component: it runs until it ends or is stopped.
RoutineHandle StartGlobalRoutine(Routine routine);
void StopRoutine(RoutineHandle handle);

}  // namespace engine
