/*
 * Records log entries in memory and passes each on to stderr, to one line sink and to a list of
 * entry sinks. The level helpers go through write(), which cleans the text, offers the formatted
 * line to the echo and the line sink, stores the entry, then calls the entry sinks. All state is
 * static and has no lock, so callers must not log from several threads at once. Sinks may log or
 * change the sink list while running, which is why ids and copies are used instead of references.
 */
#include "engine/base/log.hpp"

#include "engine/base/utf8.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace eng {
namespace {
// Built on first use, so logging during the static initialisation of another source file finds a
// constructed vector.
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

struct SinkSlot {
    int id;
    Log::Sink sink;
    bool running = false;
};
std::vector<SinkSlot>& sinks() {
    static std::vector<SinkSlot> list;
    return list;
}
int lastSinkId = 0;

void toSinks(const LogEntry& entry) {
    // By id, not by reference: a sink may add or remove sinks while it runs.
    std::vector<int> ids;
    for (const SinkSlot& s : sinks())
        ids.push_back(s.id);
    for (int id : ids) {
        auto& list = sinks();
        auto it = std::find_if(list.begin(), list.end(), [id](const SinkSlot& s) { return s.id == id; });
        // Skips a sink removed by an earlier one in this round, and one that is already running
        // further up the stack. The second check stops a sink that logs from calling itself
        // without end.
        if (it == list.end() || it->running) continue;
        it->running = true;
        // The call goes through a copy because the sink may remove itself or add others, which
        // would destroy or move the function in the list.
        Log::Sink sink = it->sink;
        sink(entry);
        // The old iterator may be invalid after the call, so the slot is looked up again before
        // its flag is cleared.
        it = std::find_if(list.begin(), list.end(), [id](const SinkSlot& s) { return s.id == id; });
        if (it != list.end()) it->running = false;
    }
}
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
    // At 20000 entries the first 10000 go in one step, so the cost of shifting the vector is not
    // paid on every write. References taken from entries() do not survive this.
    if (entries.size() >= kMaxEntries) entries.erase(entries.begin(), entries.begin() + kMaxEntries / 2);
    // A warning may quote a damaged file's bytes; the log keeps only valid UTF-8.
    std::string kept = utf8::sanitize(text);
    const bool echoed = echoOn && level >= echoLevel;
    if (echoed || sink()) {
        const std::string shown = line(level, kept);
        // The line sink runs even when the line is echoed. With the echo off for this level,
        // stderr gets the line only if the sink returned false.
        const bool sunk = sink() && sink()(shown);
        if (echoed || !sunk) std::fprintf(stderr, "%s\n", shown.c_str());
    }
    entries.push_back({level, std::move(kept)});
    // Hands over a copy: a sink that logs appends to the store, which may reallocate and leave a
    // reference dangling.
    if (!sinks().empty()) toSinks(LogEntry(entries.back()));
}

// Bypasses write(), so neither the echo settings nor an entry sink can hold the message back. The
// line sink gets it before abort() ends the process.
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
    // The replay iterates over the live store, so the new sink must not log while it receives
    // these lines.
    if (sink())
        for (const LogEntry& e : store())
            sink()(line(e.level, e.text));
}

int Log::addSink(Sink sink) {
    // Ids count up from 1 and are not reused after a removal, so a stale id cannot remove a newer
    // sink.
    sinks().push_back({++lastSinkId, std::move(sink)});
    return lastSinkId;
}

void Log::removeSink(int id) {
    auto& list = sinks();
    list.erase(std::remove_if(list.begin(), list.end(), [id](const SinkSlot& s) { return s.id == id; }),
               list.end());
}

// Relies on the enum order Info < Warning < Error. An empty fragment matches the first entry of
// sufficient level.
bool Log::contains(std::string_view fragment, LogLevel atLeast) {
    for (const auto& e : store())
        if (e.level >= atLeast && e.text.find(fragment) != std::string::npos) return true;
    return false;
}

} // namespace eng
