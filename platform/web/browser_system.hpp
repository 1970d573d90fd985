#pragma once
// eng::System in the browser: emscripten's file system carries the POSIX calls, and the data
// folder is mounted on the browser's IndexedDB. Every completed atomic write (its rename) asks
// the page to copy the folder to IndexedDB; the page runs one copy at a time and another after
// it when more was written meanwhile.
#include "platform/posix/posix_system.hpp"

namespace eng::web {

class BrowserSystem : public PosixSystem {
public:
    // The folder mounted on IndexedDB (the page mounts it before the game starts).
    static constexpr const char* kDataMount = "/kigyo-data";

    bool rename(const std::filesystem::path& from, const std::filesystem::path& to,
                std::string& why) override;
    bool removeFile(const std::filesystem::path& file) override;
    std::filesystem::path defaultDataFolder(std::string_view appFolder) override;
    std::filesystem::path programFolder() override;
};

} // namespace eng::web
