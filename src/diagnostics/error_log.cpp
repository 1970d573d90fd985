/*
 * Holds recent warnings and errors of the engine log in memory and mirrors them to a JSON file
 * after each new one. Installing first loads the file and then registers add() as a sink; from
 * there an entry is filtered by level, shortened if long, appended, counted and written out. The
 * list, the sink id and the revision are shared by the functions here and go back to their
 * starting state together in the reset hook.
 */
#include "diagnostics/error_log.hpp"

#include "engine/base/log.hpp"
#include "engine/base/utf8.hpp"
#include "engine/core/statics.hpp"
#include "engine/io/clock.hpp"
#include "engine/io/files.hpp"

#include <cstdio>

namespace {
std::vector<ErrorLog::Entry> entries;
int sinkId = 0;
std::size_t revision = 0;

eng::OnReset reset{[] {
    if (sinkId) eng::Log::removeSink(sinkId);
    sinkId = 0;
    entries.clear();
    revision = 0;
}};

std::string now() {
    const eng::LocalDateTime t = eng::LocalClock::now();
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    return text;
}

eng::Json toJson() {
    eng::Json list = eng::Json::array();
    for (const ErrorLog::Entry& e : entries)
        list.push_back({{"Time", e.Time}, {"Level", e.Level}, {"Text", e.Text}});
    return list;
}

std::optional<std::filesystem::path> file() {
    // Without a data folder there is no path: read() then leaves the list empty and write() does
    // nothing, so the log lives in memory alone.
    if (!eng::DataFolder::isSet()) return std::nullopt;
    return eng::DataFolder::resolve(ErrorLog::JsonDataPath);
}

void read() {
    entries.clear();
    const auto path = file();
    if (!path) return;
    const auto text = eng::files::readAll(*path, ErrorLog::MaxBytes * 2);
    if (!text) return;
    const eng::Json list = eng::Json::parse(*text, nullptr, false);
    // A damaged log is only a loss of old lines: start afresh.
    if (!list.is_array()) return;
    for (const eng::Json& e : list) {
        if (!e.is_object()) continue;
        // A missing or non-string field becomes an empty string, so the rest of the entry is kept.
        auto field = [&](const char* key) {
            const auto it = e.find(key);
            return it != e.end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        entries.push_back({field("Time"), field("Level"), field("Text")});
    }
    if (entries.size() > ErrorLog::MaxEntries)
        entries.erase(entries.begin(), entries.end() - std::ptrdiff_t(ErrorLog::MaxEntries));
}

void write() {
    const auto path = file();
    if (!path) return;
    std::string text = toJson().dump(1);
    // The cap applies to the dumped text, escapes and indentation included, so it is dumped again
    // after each removal. The entries leave the list in memory too.
    while (text.size() > ErrorLog::MaxBytes && !entries.empty()) {
        entries.erase(entries.begin());
        text = toJson().dump(1);
    }
    // On its own: a full disk must not turn a warning into a failed save of the game. A failed
    // write logs an error, which the engine keeps from this sink while it runs.
    eng::files::writeAtomicAlone(*path, text);
}

void add(const eng::LogEntry& entry) {
    if (entry.level < eng::LogLevel::Warning) return;
    std::string text = entry.text;
    // The cut at 16384 bytes can fall inside a multi-byte character, hence the sanitizing before
    // the ellipsis is added.
    if (text.size() > ErrorLog::MaxBytes / 4)
        text = eng::utf8::sanitize(text.substr(0, ErrorLog::MaxBytes / 4)) + "…";
    entries.push_back({now(), eng::toString(entry.level), std::move(text)});
    ++revision;
    if (entries.size() > ErrorLog::MaxEntries) entries.erase(entries.begin());
    write();
}
} // namespace

void ErrorLog::Install() {
    read();
    if (!sinkId) sinkId = eng::Log::addSink(add);
}

bool ErrorLog::Installed() {
    return sinkId != 0;
}

const std::vector<ErrorLog::Entry>& ErrorLog::Entries() {
    return entries;
}

std::vector<std::string> ErrorLog::Recent(std::size_t count) {
    std::vector<std::string> lines;
    // With 200 entries and a count of 50 this starts at 150; the comparison keeps the unsigned
    // subtraction from wrapping when there are fewer.
    const std::size_t from = entries.size() > count ? entries.size() - count : 0;
    for (std::size_t i = from; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        // In a full 19-character time the clock begins at index 11; a shorter one read from the
        // file is shown whole.
        const std::string clock = e.Time.size() >= 19 ? e.Time.substr(11) : e.Time;
        lines.push_back(clock + " [" + e.Level + "] " + e.Text);
    }
    return lines;
}

std::size_t ErrorLog::Revision() {
    return revision;
}

eng::Json ErrorLog::Snapshot() {
    return toJson();
}
