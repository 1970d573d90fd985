#pragma once
// eng::System on a POSIX system (Linux first: the program's folder and the resident memory come
// from /proc). Both the headless and the window backend use it.
#include "engine/io/system.hpp"

#include <memory>

namespace eng {

class PosixSystem : public System {
public:
    bool writeNewFile(const std::filesystem::path& file, std::string_view content, std::string& why) override;
    bool rename(const std::filesystem::path& from, const std::filesystem::path& to,
                std::string& why) override;
    std::optional<std::string> readFile(const std::filesystem::path& file, std::size_t maxBytes) override;
    bool removeFile(const std::filesystem::path& file) override;
    PathKind kind(const std::filesystem::path& path) override;
    std::vector<std::filesystem::path> listFiles(const std::filesystem::path& folder,
                                                 bool recursive) override;
    bool createFolders(const std::filesystem::path& folder) override;
    std::unique_ptr<LogFile> createLogFile(const std::filesystem::path& file, std::string& why) override;
    // $XDG_DATA_HOME/<app> when that is an absolute path, else ~/.local/share/<app>, else
    // <app>-data in the working folder.
    std::filesystem::path defaultDataFolder(std::string_view appFolder) override;
    // $XDG_STATE_HOME/<app> (~/.local/state/<app>) and $XDG_CACHE_HOME/<app> (~/.cache/<app>);
    // empty without the variable and HOME.
    std::filesystem::path stateFolder(std::string_view appFolder) override;
    std::filesystem::path cacheFolder(std::string_view appFolder) override;
    std::filesystem::path downloadFolder() override;
    std::filesystem::path programFolder() override;
    LocalDateTime localTime() override;
    ProcessUsage processUsage() override;
};

std::unique_ptr<System> makePosixSystem();

} // namespace eng
