#pragma once
// The private data folder and the one way every file gets written. The calls themselves go
// through the backend's eng::System (engine/io/system.hpp).
#include <cstddef>
#include <filesystem>
#include <functional>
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
    // Also finishes a save step a kill interrupted (engine/io/staged_writes.hpp) and removes
    // the temporaries that a killed writer left behind below the new root.
    static void setRoot(const std::filesystem::path& root);
    // Aborts when no root was set: nothing is written to a folder nobody chose.
    static const std::filesystem::path& root();
    static bool isSet();
    // The game names its files like "/data/day/day-data.json": always below the root.
    // A name that would leave the root (".." parts) resolves to std::nullopt.
    static std::optional<std::filesystem::path> resolve(std::string_view gamePath);
};

namespace files {

// Largest file the game will read; anything bigger is treated as damaged.
inline constexpr std::size_t kMaxReadBytes = 64u << 20;

// Writes to a temporary file in the same folder, flushes it to disk and renames it over
// `path`, so a crash leaves either the old or the new content. Creates missing folders.
// In the data folder the write is part of the frame's save step (engine/io/staged_writes.hpp).
// Returns false (and logs an error) when the write failed; the old file is then untouched.
bool writeAtomic(const std::filesystem::path& path, std::string_view content);
// The same, with the content made only when the save step needs it (StagedWrites::writeLater):
// for a record saved at every change, so that a frame with several changes serialises it once.
bool writeAtomicLater(const std::filesystem::path& path, std::function<std::optional<std::string>()> content);
// The same write at once and on its own, outside the frame's save step: for a file that is not
// the game's state (a log), whose failure must not hold up or fail the game's saves.
bool writeAtomicAlone(const std::filesystem::path& path, std::string_view content);
// A fresh temporary's name beside `file`, of the form the sweep removes.
std::filesystem::path temporaryFor(const std::filesystem::path& file);
bool isTemporaryOf(const std::filesystem::path& temp, const std::filesystem::path& file);

// The whole file, or std::nullopt when it is missing, unreadable or larger than maxBytes.
// A file the save step still holds reads as its held content.
std::optional<std::string> readAll(const std::filesystem::path& path, std::size_t maxBytes = kMaxReadBytes);

// Exists on the disk or is held by the save step.
bool exists(const std::filesystem::path& path);
// A regular file (not a folder) is at the path.
bool isFile(const std::filesystem::path& path);
// Removes a file if present; true when nothing is left at the path.
bool remove(const std::filesystem::path& path);
// The files directly in `folder` (no folders), in no particular order.
std::vector<std::filesystem::path> list(const std::filesystem::path& folder);
bool createDirectories(const std::filesystem::path& folder);
// Moves a file that could not be read out of the way, as "NAME.damaged-YYYYMMDD-HHMMSS" beside
// it (local time), and logs where it went; std::nullopt (logged) when it cannot be moved.
std::optional<std::filesystem::path> keepAside(const std::filesystem::path& file);
// Deletes the temporaries of interrupted atomic writes below `folder`; returns how many.
int sweepTemporaries(const std::filesystem::path& folder);

} // namespace files
} // namespace eng
