#pragma once
// Running code whose failure must stay where it happened: an exception that leaves it is
// logged as an error and goes no further, so the caller's own work (a frame, a fade, the next
// listener) carries on.
#include "engine/base/log.hpp"

#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace eng {

// Runs `fn()`; an exception leaving it is logged as "<what> failed: <reason>" and swallowed.
// True when `fn` returned normally.
template <class Fn>
bool guarded(std::string_view what, Fn&& fn) {
    try {
        std::forward<Fn>(fn)();
        return true;
    } catch (const std::exception& e) {
        Log::error(std::string(what) + " failed: " + e.what());
    } catch (...) {
        Log::error(std::string(what) + " failed: unknown exception");
    }
    return false;
}

} // namespace eng
