#pragma once
// The engine log: levels, an optional echo to stderr, and a capture that tests and the
// automation driver read back. Game texts pass through unchanged.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void info(std::string_view text);
    static void warning(std::string_view text);
    static void error(std::string_view text);
    static void write(LogLevel level, std::string_view text);
    // A broken contract of the engine's own (used before it was set up): says so on stderr,
    // whatever the echo, and aborts.
    [[noreturn]] static void fatal(std::string_view text);

    // Everything logged since the last clear(), oldest first.
    static const std::vector<LogEntry>& entries();
    static bool contains(std::string_view fragment, LogLevel atLeast = LogLevel::Info);
    static void clear();

    // Entries at or above this level are echoed to stderr (default: Warning).
    static void setEchoLevel(LogLevel level);
    static void setEcho(bool on);
};

const char* toString(LogLevel level);

} // namespace eng
