#include "engine/base/log.hpp"

#include "engine/base/utf8.hpp"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace eng {
namespace {
std::vector<LogEntry>& store() {
    static std::vector<LogEntry> entries;
    return entries;
}
LogLevel echoLevel = LogLevel::Warning;
bool echoOn = true;
std::function<bool(std::string_view)>& sink() {
    static std::function<bool(std::string_view)> to;
    return to;
}
std::string line(LogLevel level, std::string_view text) {
    return std::string("[") + toString(level) + "] " + std::string(text);
}
// A long soak must not grow the capture without bound; the oldest half goes first.
constexpr std::size_t kMaxEntries = 20000;
} // namespace

const char* toString(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

void Log::write(LogLevel level, std::string_view text) {
    auto& entries = store();
    if (entries.size() >= kMaxEntries) entries.erase(entries.begin(), entries.begin() + kMaxEntries / 2);
    // A warning may quote a damaged file's bytes; the log keeps only valid UTF-8.
    std::string kept = utf8::sanitize(text);
    const bool echoed = echoOn && level >= echoLevel;
    if (echoed || sink()) {
        const std::string shown = line(level, kept);
        const bool sunk = sink() && sink()(shown);
        if (echoed || !sunk) std::fprintf(stderr, "%s\n", shown.c_str());
    }
    entries.push_back({level, std::move(kept)});
}

void Log::fatal(std::string_view text) {
    store().push_back({LogLevel::Error, std::string(text)});
    std::fprintf(stderr, "[fatal] %.*s\n", int(text.size()), text.data());
    if (sink()) sink()("[fatal] " + std::string(text));
    std::abort();
}

void Log::info(std::string_view text) {
    write(LogLevel::Info, text);
}
void Log::warning(std::string_view text) {
    write(LogLevel::Warning, text);
}
void Log::error(std::string_view text) {
    write(LogLevel::Error, text);
}
const std::vector<LogEntry>& Log::entries() {
    return store();
}
void Log::clear() {
    store().clear();
}
void Log::setEchoLevel(LogLevel level) {
    echoLevel = level;
}
void Log::setEcho(bool on) {
    echoOn = on;
}
void Log::setSink(std::function<bool(std::string_view line)> to) {
    sink() = std::move(to);
    if (sink())
        for (const LogEntry& e : store())
            sink()(line(e.level, e.text));
}

bool Log::contains(std::string_view fragment, LogLevel atLeast) {
    for (const auto& e : store())
        if (e.level >= atLeast && e.text.find(fragment) != std::string::npos) return true;
    return false;
}

} // namespace eng
