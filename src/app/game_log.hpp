#pragma once
// The game's log file, for every front end: in the data folder, else the state folder, else
// the cache folder; standard error when none can be written. It is started afresh on every run
// and written line by line (the files come from the engine's eng::System).
#include <filesystem>
#include <vector>

class GameLog {
public:
    static constexpr const char* FileName = "kigyo.log";
    static constexpr const char* AppFolder = "kigyo";

    // The data folder, then the system's state and cache folders for the game (on POSIX
    // $XDG_STATE_HOME/kigyo or ~/.local/state/kigyo, $XDG_CACHE_HOME/kigyo or ~/.cache/kigyo).
    static std::vector<std::filesystem::path> Places(const std::filesystem::path& dataFolder);
    // Hands the log to the file in the first of Places that takes its first line, and returns
    // that file; empty (the log stays on standard error) when none does. With `only`, the
    // log goes to the file alone (the terminal front end, whose screen stderr is).
    static std::filesystem::path Open(const std::filesystem::path& dataFolder, bool only);
};
