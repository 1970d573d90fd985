/*
 * Asks the replacement source first and the current engine's system only without one, so a
 * replaced clock needs no running engine.
 */
#include "engine/io/clock.hpp"

#include "engine/core/engine.hpp"

namespace eng {
namespace {
std::function<LocalDateTime()>& source() {
    static std::function<LocalDateTime()> fn;
    return fn;
}
} // namespace

LocalDateTime LocalClock::now() {
    if (source()) return source()();
    return Engine::current().system().localTime();
}

void LocalClock::override(std::function<LocalDateTime()> fn) {
    source() = std::move(fn);
}

} // namespace eng
