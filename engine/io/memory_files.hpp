#pragma once
// eng::MemoryFiles: a System whose files below one folder live in memory, for simulations and
// benchmarks that play many games and keep none (`kigyo --data-dir :memory:`). Everything else
// (the assets, the program's folder, time) goes to the system it wraps, so only the data folder
// is imaginary. The files behave as the disk's do for the calls the engine makes: a new file
// needs its folder and must not exist yet, a rename replaces its target.
#include "engine/io/system.hpp"

#include <map>
#include <memory>
#include <set>
#include <string>

namespace eng {

class MemoryFiles : public System {
public:
    MemoryFiles(std::unique_ptr<System> outer, std::filesystem::path root);

    std::filesystem::path root() const { return root_; }

    bool writeNewFile(const std::filesystem::path& file, std::string_view content, std::string& why) override;
    bool rename(const std::filesystem::path& from, const std::filesystem::path& to,
                std::string& why) override;
    std::optional<std::string> readFile(const std::filesystem::path& file, std::size_t maxBytes) override;
    bool removeFile(const std::filesystem::path& file) override;
    PathKind kind(const std::filesystem::path& path) override;
    std::vector<std::filesystem::path> listFiles(const std::filesystem::path& folder,
                                                 bool recursive) override;
    bool createFolders(const std::filesystem::path& folder) override;

    std::filesystem::path defaultDataFolder(std::string_view appFolder) override;
    std::filesystem::path programFolder() override;
    LocalDateTime localTime() override;
    ProcessUsage processUsage() override;

private:
    // The text of the path at or below the root in normal form, or nothing for a path outside.
    std::optional<std::string> inside(const std::filesystem::path& path) const;

    std::unique_ptr<System> outer_;
    std::string root_;
    // Keyed by normal text: comparing strings is far cheaper than comparing paths part by part.
    std::map<std::string, std::string, std::less<>> files_;
    std::set<std::string, std::less<>> folders_;
};

} // namespace eng
