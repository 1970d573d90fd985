#include "engine/io/assets.hpp"

#include "engine/io/files.hpp"

namespace fs = std::filesystem;

namespace eng {
namespace {
fs::path& rootPath() {
    static fs::path root = "assets";
    return root;
}
} // namespace

void Assets::setRoot(const fs::path& root) {
    rootPath() = root;
}
const fs::path& Assets::root() {
    return rootPath();
}

std::optional<fs::path> Assets::locate(std::string_view path) {
    const fs::path rel = fs::path(path).relative_path();
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    const fs::path base = rootPath() / rel;
    for (const char* ext : {"", ".txt", ".json"}) {
        fs::path p = base;
        p += ext;
        if (files::isFile(p)) return p;
    }
    return std::nullopt;
}

std::optional<std::string> Assets::loadText(std::string_view path) {
    auto p = locate(path);
    if (!p) return std::nullopt;
    return files::readAll(*p);
}

} // namespace eng
