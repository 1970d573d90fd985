#pragma once
// A plain generator: a coroutine that co_yields values and is stepped by the caller with next().
// Nothing about frames: the dialogue reveal uses it to step a text one unit at a time.
//
//   eng::Stepper<int> Count(int n) { for (int i = 0; i < n; ++i) co_yield i; }
//   auto s = Count(3); while (s.next()) use(s.value());
#include "engine/core/coro.hpp"

#include <exception>
#include <optional>
#include <utility>

namespace eng {

template <class T>
class Stepper {
public:
    struct promise_type {
        std::optional<T> current;
        std::exception_ptr error;

        Stepper get_return_object() { return Stepper(coroutine_handle<promise_type>::from_promise(*this)); }
        suspend_always initial_suspend() noexcept { return {}; }
        suspend_always final_suspend() noexcept { return {}; }
        template <class U>
        suspend_always yield_value(U&& value) {
            current.emplace(std::forward<U>(value));
            return {};
        }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    Stepper() = default;
    explicit Stepper(coroutine_handle<promise_type> h) : handle_(h) {}
    Stepper(Stepper&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Stepper& operator=(Stepper&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Stepper(const Stepper&) = delete;
    Stepper& operator=(const Stepper&) = delete;
    ~Stepper() {
        if (handle_) handle_.destroy();
    }

    // Runs to the next co_yield. Returns false once the body has ended (value() then keeps the
    // last yielded value). An exception from the body is rethrown here, once.
    bool next() {
        if (!handle_ || handle_.done()) return false;
        handle_.resume();
        if (handle_.promise().error) {
            auto e = std::exchange(handle_.promise().error, nullptr);
            std::rethrow_exception(e);
        }
        return !handle_.done();
    }
    bool done() const { return !handle_ || handle_.done(); }
    // The last yielded value; only valid after a next() that returned true.
    const T& value() const { return *handle_.promise().current; }
    T& value() { return *handle_.promise().current; }

private:
    coroutine_handle<promise_type> handle_;
};

} // namespace eng
