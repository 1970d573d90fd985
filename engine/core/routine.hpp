#pragma once
// Frame-stepped routines (C++20 coroutines) owned by a component.
//
//   eng::Routine Blink(Image* img) {
//       for (;;) { img->setColor(...); co_await eng::seconds(0.5f); }
//   }
//   auto h = component.startRoutine(Blink(img));
//
// Scheduling: a started routine takes its first step in the routine phase of the next frame;
// from then on it runs until it awaits, and is resumed once per frame after all updates, in
// the order the routines were started, when its wait has ended. A routine can be stopped and
// started again and then continues from the await where it stood (its pending wait still
// applies). A routine dies with its owner. An exception that leaves a routine is logged as an
// error and ends that routine; the frame goes on.
//
// Awaiting another routine:
//   co_await Sub();        runs Sub as part of this routine, at once, and continues when it
//                          ends (an exception in Sub propagates to the awaiting routine);
//   co_await handle;       waits (checking once per frame) until that started routine has
//                          finished, failed, been cancelled or lost its owner.
#include "engine/core/coro.hpp"

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

namespace eng {

class Component;

namespace detail {
struct RoutineRecord;

// What a suspended routine waits for.
struct Wait {
    enum class Kind { Frame, GameTime, RealTime, Predicate, Routine };
    Kind kind = Kind::Frame;
    double seconds = 0;              // GameTime / RealTime: duration from the await
    std::function<bool()> predicate; // Predicate
    std::uint64_t routine = 0;       // Routine: id of the awaited routine
    bool forTheEye = false;          // ends at once in fast play (Engine::setFast)
};
} // namespace detail

class Routine;

class Routine {
public:
    struct promise_type;
    using Handle = coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        detail::RoutineRecord* record = nullptr;     // set when scheduled (or when awaited by a routine)
        coroutine_handle<promise_type> continuation; // the awaiting routine, when run as a sub-routine
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    // Runs a not-yet-started routine as part of the awaiting one.
    struct SubAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const;
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return bool(handle_); }
    bool done() const { return !handle_ || handle_.done(); }

    SubAwaiter operator co_await() & noexcept { return {handle_}; }
    SubAwaiter operator co_await() && noexcept { return {handle_}; }

    // Gives up ownership of the coroutine frame (the scheduler takes it).
    Handle release() noexcept {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    Handle handle_;
};

// Names a routine started on a component. Copyable, cheap, and safe to keep after the routine
// or its owner is gone (it then reports finished()).
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::uint64_t id) : id_(id) {}
    std::uint64_t id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    bool operator==(const RoutineHandle&) const = default;

    // Started and not stopped, not finished.
    bool running() const;
    // Stopped (paused), not finished: startRoutine(handle) resumes it.
    bool stopped() const;
    // Ended normally, failed, was cancelled or its owner was destroyed; true for an empty handle.
    bool finished() const;

    struct Awaiter {
        std::uint64_t id;
        bool await_ready() const noexcept;
        void await_suspend(coroutine_handle<Routine::promise_type> h);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return {id_}; }

private:
    std::uint64_t id_ = 0;
};

// A wait that suspends the routine; the scheduler resumes it once the wait has ended, and never
// in the frame in which it began waiting.
struct WaitAwaiter;
namespace detail {
WaitAwaiter untilPredicate(std::function<bool()> pred);
} // namespace detail

struct WaitAwaiter {
    detail::Wait wait;
    bool await_ready() const;
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Resume in the next frame.
WaitAwaiter nextFrame();
// Resume in the first frame at which game time has advanced by at least `s` seconds
// (1 s = 30 frames at 1/30 s per frame; 0.75 s = 23 frames). At least one frame.
WaitAwaiter seconds(float s);
// The same on the unscaled clock (identical unless Engine::setTimeScale is used).
WaitAwaiter realSeconds(float s);
// Waits that exist only for the eye: a fade's step, a character of a text reveal, a hold on a
// finished curtain. They are seconds() and nextFrame() at normal speed; in fast play
// (Engine::setFast) they do not suspend at all, so what follows runs in the same order, only
// sooner. Never use them in a loop that only a later frame can end.
WaitAwaiter eyeSeconds(float s);
WaitAwaiter eyeFrame();
// A step-by-step reveal that exists only for the eye (a text typed letter by letter), awaited as
// a sub-routine: `step` takes one step and answers whether there was one, and eyeSeconds(s)
// follows each. In fast play no step but the last would be seen, so `toEnd` first brings the
// reveal to its end in one go; the steps that remain then run without waiting.
Routine eyeReveal(float s, std::function<bool()> step, std::function<void()> toEnd);
// Continue when `pred` is true. Checked at once (no wait when already true), then once per
// frame in the routine phase. A throwing predicate ends the routine with a logged error.
//
// g++ 12 miscompiles a lambda that captures by value (or any other temporary with a destructor)
// written inside a co_await expression: it destroys it twice (heap-use-after-free). So until()
// takes a named predicate, or a temporary without a destructor (a lambda capturing by
// reference), and refuses the rest at compile time:
//     auto loaded = [op] { return op.done(); };
//     co_await eng::until(loaded);
// The arguments of a sub-routine (co_await Sub(copy)) are not affected.
template <class F>
concept SafeUntilPredicate = std::is_invocable_r_v<bool, F&> &&
    (std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>);

template <class F>
requires SafeUntilPredicate<F> WaitAwaiter until(F&& pred) {
    return detail::untilPredicate(std::function<bool()>(std::forward<F>(pred)));
}

} // namespace eng
