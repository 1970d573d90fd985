#pragma once
// The error log of the diagnostics: every warning and error of the engine log, kept across
// runs in a plain JSON file of the data folder (at most MaxEntries and MaxBytes; the oldest
// go first) and shown in the data editor's panel. A sink of the engine log of its own: the
// log file and the echo to standard error are left as they are.
#include "engine/base/json.hpp"

#include <cstddef>
#include <string>
#include <vector>

class ErrorLog {
public:
    static constexpr const char* JsonDataPath = "/data/log/error_log.json";
    static constexpr std::size_t MaxEntries = 200;
    // The file's cap; a single entry longer than a quarter of it is cut.
    static constexpr std::size_t MaxBytes = 64 * 1024;

    struct Entry {
        std::string Time;  // local "YYYY-MM-DD HH:MM:SS"
        std::string Level; // "warning" or "error"
        std::string Text;
    };

    // Reads the file of earlier runs (a damaged one starts an empty log) and listens to the
    // engine log from now on. A second call only rereads. Undone with the class-wide state.
    static void Install();
    static bool Installed();

    // Oldest first.
    static const std::vector<Entry>& Entries();
    // Goes up with every entry taken, so a panel knows when to redraw (the count stops at the cap).
    static std::size_t Revision();
    // The last `count` entries as lines "HH:MM:SS [level] text", newest last.
    static std::vector<std::string> Recent(std::size_t count);
    // [{"Time":…,"Level":…,"Text":…}, …], as the file holds it.
    static eng::Json Snapshot();
};
