#include "engine/base/log.hpp"

#include <cstdio>
#include <cstdlib>

namespace eng {
namespace {
std::vector<LogEntry>& store() {
    static std::vector<LogEntry> entries;
    return entries;
}
LogLevel echoLevel = LogLevel::Warning;
bool echoOn = true;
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
    entries.push_back({level, std::string(text)});
    if (echoOn && level >= echoLevel)
        std::fprintf(stderr, "[%s] %.*s\n", toString(level), int(text.size()), text.data());
}

void Log::fatal(std::string_view text) {
    store().push_back({LogLevel::Error, std::string(text)});
    std::fprintf(stderr, "[fatal] %.*s\n", int(text.size()), text.data());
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

bool Log::contains(std::string_view fragment, LogLevel atLeast) {
    for (const auto& e : store())
        if (e.level >= atLeast && e.text.find(fragment) != std::string::npos) return true;
    return false;
}

} // namespace eng
