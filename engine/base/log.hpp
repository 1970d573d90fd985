#pragma once
// The engine log: levels, an optional echo to stderr, a sink (the game's log file), further
// sinks of whole entries (the game's error log), and a capture that tests and the automation
// driver read back. Game texts pass through unchanged, except that invalid UTF-8 bytes are
// replaced.
#include <functional>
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

    // Further destinations of every entry (after it is kept), called in the order added. A sink
    // may log itself; that entry reaches the other sinks but not the one still running.
    using Sink = std::function<void(const LogEntry&)>;
    static int addSink(Sink sink); // returns the id removeSink takes
    static void removeSink(int id);

    // Every entry, whatever its level and the echo, also goes to `sink` as one line
    // "[level] text"; the entries captured so far are handed over first. A line the sink
    // refuses (a full disk) goes to stderr instead. An empty function removes the sink.
    static void setSink(std::function<bool(std::string_view line)> sink);
};

const char* toString(LogLevel level);

} // namespace eng
