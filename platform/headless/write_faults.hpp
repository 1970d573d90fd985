#pragma once
// A System that passes everything to another one but can make file writes fail the way a full
// disk does: the new file gets part of its content, then the write reports "No space left on
// device". For tests of what the engine and the game do when a save cannot be written:
//
//   auto faults = std::make_unique<eng::WriteFaults>(eng::makePosixSystem());
//   eng::WriteFaults& disk = *faults;
//   Engine::current().init(eng::makeHeadlessBackend(std::move(faults)));
//   disk.failWrites();        // every write from now on fails
//   disk.failWrites(2);       // the next two writes succeed, the ones after fail
//   disk.heal();
#include "engine/io/system.hpp"

#include <memory>

namespace eng {

class WriteFaults : public System {
public:
    explicit WriteFaults(std::unique_ptr<System> inner);

    void failWrites(int succeedFirst = 0);
    void heal();
    // Writes refused since the faults were switched on.
    int failedWrites() const { return failed_; }

    bool writeNewFile(const std::filesystem::path& file, std::string_view content, std::string& why) override;
    bool rename(const std::filesystem::path& from, const std::filesystem::path& to, std::string& why) override;
    std::optional<std::string> readFile(const std::filesystem::path& file, std::size_t maxBytes) override;
    bool removeFile(const std::filesystem::path& file) override;
    PathKind kind(const std::filesystem::path& path) override;
    std::vector<std::filesystem::path> listFiles(const std::filesystem::path& folder, bool recursive) override;
    bool createFolders(const std::filesystem::path& folder) override;
    std::filesystem::path defaultDataFolder(std::string_view appFolder) override;
    std::filesystem::path programFolder() override;
    LocalDateTime localTime() override;
    ProcessUsage processUsage() override;

private:
    std::unique_ptr<System> inner_;
    bool failing_ = false;
    int allowance_ = 0;
    int failed_ = 0;
};

} // namespace eng
