#pragma once
// The private data folder and the one way every file gets written. The calls themselves go
// through the backend's eng::System (engine/io/system.hpp).
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class DataFolder {
public:
    // Where the application's folder `appFolder` goes by default ($XDG_DATA_HOME/<appFolder>,
    // or ~/.local/share/<appFolder>, on a POSIX system).
    static std::filesystem::path defaultRoot(std::string_view appFolder);
    // Also removes temporaries that a killed writer left behind below the new root.
    static void setRoot(const std::filesystem::path& root);
    // Aborts when no root was set: nothing is written to a folder nobody chose.
    static const std::filesystem::path& root();
    // The game names its files like "/data/day/day-data.json": always below the root.
    // A name that would leave the root (".." parts) resolves to std::nullopt.
    static std::optional<std::filesystem::path> resolve(std::string_view gamePath);
};

namespace files {

// Largest file the game will read; anything bigger is treated as damaged.
inline constexpr std::size_t kMaxReadBytes = 64u << 20;

// Writes to a temporary file in the same folder, flushes it to disk and renames it over
// `path`, so a crash leaves either the old or the new content. Creates missing folders.
// Returns false (and logs an error) when the write failed; the old file is then untouched.
bool writeAtomic(const std::filesystem::path& path, std::string_view content);

// The whole file, or std::nullopt when it is missing, unreadable or larger than maxBytes.
std::optional<std::string> readAll(const std::filesystem::path& path, std::size_t maxBytes = kMaxReadBytes);

bool exists(const std::filesystem::path& path);
// A regular file (not a folder) is at the path.
bool isFile(const std::filesystem::path& path);
// Removes a file if present; true when nothing is left at the path.
bool remove(const std::filesystem::path& path);
// The files directly in `folder` (no folders), in no particular order.
std::vector<std::filesystem::path> list(const std::filesystem::path& folder);
bool createDirectories(const std::filesystem::path& folder);
// Deletes the temporaries of interrupted atomic writes below `folder`; returns how many.
int sweepTemporaries(const std::filesystem::path& folder);

} // namespace files
} // namespace eng
