#include "app/terminal_log.hpp"

#include "engine/base/log.hpp"

#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace fs = std::filesystem;

namespace {
// $VARIABLE/kigyo, else ~/FALLBACK/kigyo; empty when neither is known.
fs::path xdgFolder(const char* variable, const char* fallback) {
    if (const char* v = std::getenv(variable); v && *v == '/') return fs::path(v) / "kigyo";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / fallback / "kigyo";
    return {};
}

// A full disk lets the file be made and refuses its content, so a line is written and flushed.
bool writable(const fs::path& file) {
    std::FILE* f = std::fopen(file.c_str(), "w");
    if (!f) return false;
    const bool ok = std::fputs("kigyo log\n", f) >= 0 && std::fflush(f) == 0;
    return std::fclose(f) == 0 && ok;
}
} // namespace

std::vector<fs::path> TerminalLog::Places(const fs::path& dataFolder) {
    std::vector<fs::path> places{dataFolder};
    for (const auto& p : {xdgFolder("XDG_STATE_HOME", ".local/state"), xdgFolder("XDG_CACHE_HOME", ".cache")})
        if (!p.empty()) places.push_back(p);
    return places;
}

fs::path TerminalLog::Choose(const std::vector<fs::path>& places) {
    for (const auto& folder : places) {
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (const fs::path file = folder / FileName; writable(file)) return file;
    }
    return {};
}

fs::path TerminalLog::Open(const fs::path& dataFolder) {
    const fs::path file = Choose(Places(dataFolder));
    if (file.empty() || !std::freopen(file.c_str(), "w", stderr)) {
        eng::Log::warning("the log cannot be written to a file; it goes to standard error");
        return {};
    }
    // Line by line, so a run that is killed or crashes leaves its log.
    std::setvbuf(stderr, nullptr, _IOLBF, BUFSIZ);
    if (file.parent_path() != dataFolder)
        eng::Log::warning("the data folder cannot hold the log: " + file.string());
    return file;
}
