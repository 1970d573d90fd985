#pragma once
// Where the terminal's log goes (the terminal itself is the game's screen): the data folder,
// else the state folder, else the cache folder; standard error when none can be written.
#include <filesystem>
#include <vector>

class TerminalLog {
public:
    static constexpr const char* FileName = "kigyo-tty.log";

    // The data folder, then $XDG_STATE_HOME/kigyo (~/.local/state/kigyo), then
    // $XDG_CACHE_HOME/kigyo (~/.cache/kigyo).
    static std::vector<std::filesystem::path> Places(const std::filesystem::path& dataFolder);
    // The log file in the first of `places` where it can be created and written (started
    // afresh), or empty when none can.
    static std::filesystem::path Choose(const std::vector<std::filesystem::path>& places);
    // Sends standard error to the chosen file; with none it stays where it is. Returns the file.
    static std::filesystem::path Open(const std::filesystem::path& dataFolder);
};
