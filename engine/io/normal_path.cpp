/*
 * Works on path text alone and never asks the disk, so links are not followed. normalText and
 * normal scan the text first and call lexically_normal() only when the scan finds a doubtful part.
 * isBelow and parentOf do no normalising and rely on normal input.
 */
#include "engine/io/normal_path.hpp"

namespace fs = std::filesystem;

namespace eng::paths {
namespace {

// True only for texts that are surely normal: no empty, "." or ".." part and no trailing
// separator. Anything else goes the long way.
bool plainlyNormal(std::string_view text) {
    if (text.empty()) return false;
    if (text == "/") return true;
    if (text.back() == '/') return false;
    std::size_t start = text.front() == '/' ? 1 : 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('/', start), text.size());
        const std::string_view part = text.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

} // namespace

std::string normalText(const fs::path& path) {
    if (plainlyNormal(path.native())) return path.native();
    return path.lexically_normal().native();
}

fs::path normal(const fs::path& path) {
    if (plainlyNormal(path.native())) return path;
    return path.lexically_normal();
}

bool isBelow(std::string_view path, std::string_view folder) {
    if (folder.empty() || path.size() <= folder.size() || !path.starts_with(folder)) return false;
    // The separator check keeps "/data2" from counting as below "/data".
    return folder.back() == '/' || path[folder.size()] == '/';
}

std::string_view parentOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return {};
    // The parent of "/a" is "/", so the slash is kept there.
    return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}

} // namespace eng::paths
