#include "engine/io/files.hpp"

#include "engine/base/log.hpp"
#include "engine/core/engine.hpp"

#include <random>

namespace fs = std::filesystem;

namespace eng {
namespace {
fs::path& rootPath() {
    static fs::path root;
    return root;
}

System& sys() {
    return Engine::current().system();
}

constexpr std::string_view kTempMark = ".tmp-";
constexpr std::size_t kTempDigits = 12;
constexpr std::string_view kHexDigits = "0123456789abcdef";

bool isTemporary(const std::string& name) {
    const auto at = name.rfind(kTempMark);
    if (at == std::string::npos || name.size() != at + kTempMark.size() + kTempDigits) return false;
    return name.find_first_not_of(kHexDigits, at + kTempMark.size()) == std::string::npos;
}

std::string tempSuffix() {
    static std::mt19937_64 gen{std::random_device{}()};
    std::string s(kTempMark);
    for (std::size_t i = 0; i < kTempDigits; ++i)
        s += kHexDigits[gen() % kHexDigits.size()];
    return s;
}
} // namespace

fs::path DataFolder::defaultRoot(std::string_view appFolder) {
    return sys().defaultDataFolder(appFolder);
}

void DataFolder::setRoot(const fs::path& root) {
    rootPath() = root;
    files::sweepTemporaries(root);
}
const fs::path& DataFolder::root() {
    if (rootPath().empty()) Log::fatal("the data folder was used before DataFolder::setRoot()");
    return rootPath();
}

std::optional<fs::path> DataFolder::resolve(std::string_view gamePath) {
    fs::path rel = fs::path(gamePath).relative_path();
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    return root() / rel;
}

namespace files {

bool createDirectories(const fs::path& folder) {
    return sys().createFolders(folder);
}

bool writeAtomic(const fs::path& path, std::string_view content) {
    System& s = sys();
    const fs::path folder = path.parent_path();
    if (!s.createFolders(folder)) {
        Log::error("could not create folder " + folder.string());
        return false;
    }
    const fs::path temp = folder / (path.filename().string() + tempSuffix());
    std::string why;
    if (!s.writeNewFile(temp, content, why) || !s.rename(temp, path, why)) {
        Log::error("could not write " + path.string() + ": " + why);
        s.removeFile(temp);
        return false;
    }
    return true;
}

std::optional<std::string> readAll(const fs::path& path, std::size_t maxBytes) {
    return sys().readFile(path, maxBytes);
}

int sweepTemporaries(const fs::path& folder) {
    System& s = sys();
    int removed = 0;
    for (const auto& file : s.listFiles(folder, true))
        if (isTemporary(file.filename().string()) && s.removeFile(file)) ++removed;
    return removed;
}

bool exists(const fs::path& path) {
    return sys().kind(path) != PathKind::Missing;
}

bool isFile(const fs::path& path) {
    return sys().kind(path) == PathKind::File;
}

bool remove(const fs::path& path) {
    return sys().removeFile(path);
}

std::vector<fs::path> list(const fs::path& folder) {
    return sys().listFiles(folder, false);
}

} // namespace files
} // namespace eng
