#pragma once
// eng::System: the engine's one door to the operating system. Files, the usual places, local
// time and what the process uses all come through here; a backend hands out its System
// (Backend::system(), reached as Engine::current().system()) and platform/posix implements it.
//
// It only carries out the calls. The policy stays in the engine: engine/io/files.hpp names the
// temporaries of an atomic write, sweeps the ones a killed writer left, keeps game paths below
// the data folder; engine/io/clock.hpp lets tests replace the local clock.
#include "engine/io/clock.hpp"
#include "engine/io/process_usage.hpp"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class PathKind { Missing, File, Folder, Other };

// A log file open for writing: each line reaches the file as it is written (no buffer in the
// process), so a run that is killed or crashes leaves every line logged before.
class LogFile {
public:
    virtual ~LogFile() = default;
    // Appends `line` and a line break; false when the system refused it (a full disk).
    virtual bool writeLine(std::string_view line) = 0;
};

class System {
public:
    virtual ~System() = default;

    // An atomic write is these two steps: write the new content to a file that must not exist
    // yet and flush it to the disk, then rename it over the old one. On failure `why` says
    // what the system reported; a failed writeNewFile may leave a partial file behind.
    virtual bool writeNewFile(const std::filesystem::path& file, std::string_view content,
                              std::string& why) = 0;
    virtual bool rename(const std::filesystem::path& from, const std::filesystem::path& to,
                        std::string& why) = 0;

    // The whole file, or std::nullopt when it is missing, not a file, unreadable or larger than
    // maxBytes.
    virtual std::optional<std::string> readFile(const std::filesystem::path& file, std::size_t maxBytes) = 0;
    // Removes a file if present; true when nothing is left at the path.
    virtual bool removeFile(const std::filesystem::path& file) = 0;
    virtual PathKind kind(const std::filesystem::path& path) = 0;
    // The files (not folders) in `folder`, and with `recursive` in every folder below it; an
    // empty list when the folder cannot be read.
    virtual std::vector<std::filesystem::path> listFiles(const std::filesystem::path& folder,
                                                         bool recursive) = 0;
    // Creates the folder and its missing parents; true when the folder exists afterwards.
    virtual bool createFolders(const std::filesystem::path& folder) = 0;

    // Starts the log file afresh (a regular file only: never a pipe or a device); nothing, with
    // `why`, when it cannot be opened. A system without files for logs has none.
    virtual std::unique_ptr<LogFile> createLogFile(const std::filesystem::path& file, std::string& why);

    // Where an application named `appFolder` keeps its data when nothing else is said.
    virtual std::filesystem::path defaultDataFolder(std::string_view appFolder) = 0;
    // Where it keeps state worth keeping but not data (logs), and what may be thrown away;
    // empty when the system has no such place.
    virtual std::filesystem::path stateFolder(std::string_view appFolder);
    virtual std::filesystem::path cacheFolder(std::string_view appFolder);
    // Where the player's downloads go; empty when the system has no such place.
    virtual std::filesystem::path downloadFolder();
    // The folder that holds the running program; empty when the system does not say.
    virtual std::filesystem::path programFolder() = 0;

    virtual LocalDateTime localTime() = 0;
    virtual ProcessUsage processUsage() = 0;
};

} // namespace eng
