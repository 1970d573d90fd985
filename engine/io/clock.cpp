#include "engine/io/clock.hpp"

#include <ctime>

namespace eng {
namespace {
std::function<LocalDateTime()>& source() {
    static std::function<LocalDateTime()> fn;
    return fn;
}
} // namespace

LocalDateTime LocalClock::now() {
    if (source()) return source()();
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

void LocalClock::override(std::function<LocalDateTime()> fn) {
    source() = std::move(fn);
}

} // namespace eng
