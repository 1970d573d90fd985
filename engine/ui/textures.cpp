/*
 * Finds, lists and measures image files across several root folders. Asset paths are first made
 * relative and then tried against allRoots, which puts the assets root ahead of the added ones.
 * inspect builds on locate and reports trouble as text in Info, which size turns into a log
 * warning. The added roots are the only state kept here, and they last until a reset.
 */
#include "engine/ui/textures.hpp"

#include "engine/base/log.hpp"
#include "engine/core/statics.hpp"
#include "engine/io/assets.hpp"
#include "engine/io/files.hpp"

#include <algorithm>
#include <cctype>
#include <set>

namespace fs = std::filesystem;

namespace eng {
namespace {

std::vector<fs::path>& extraRoots() {
    // A function-local static is created on first use, so it does not depend on the initialisation
    // order of other globals.
    static std::vector<fs::path> roots;
    return roots;
}
const OnReset resetRoots{[] { extraRoots().clear(); }};

std::vector<fs::path> allRoots() {
    std::vector<fs::path> roots{Assets::root()};
    roots.insert(roots.end(), extraRoots().begin(), extraRoots().end());
    return roots;
}

// The asset path relative to a root, or nullopt when it would leave the root.
std::optional<fs::path> relative(std::string_view assetPath) {
    // Strips a leading slash; otherwise joining an absolute path to a root would replace the root.
    // Any ".." part is refused, even in "a/../b", which would stay inside.
    const fs::path rel = fs::path(assetPath).relative_path();
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    return rel;
}

bool isPng(const fs::path& p) {
    std::string ext = p.extension().string();
    // std::tolower is undefined for negative values, hence the unsigned char parameter.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return ext == ".png";
}

} // namespace

void Textures::addSearchRoot(const fs::path& root) {
    extraRoots().push_back(root);
}

std::optional<fs::path> Textures::locate(std::string_view assetPath) {
    const auto rel = relative(assetPath);
    if (!rel || rel->empty()) return std::nullopt;
    for (const auto& root : allRoots())
        for (const char* ext : {"", ".png"}) {
            fs::path p = root / *rel;
            // Appends instead of replacing an extension, so "Intro.v2" becomes "Intro.v2.png".
            // Both forms are tried in one root before the next root.
            p += ext;
            if (files::isFile(p)) return p;
        }
    return std::nullopt;
}

std::vector<std::string> Textures::list(std::string_view folder) {
    const auto rel = relative(folder);
    if (!rel) return {};
    // The set both sorts the names and merges duplicates from different roots.
    std::set<std::string> names;
    for (const auto& root : allRoots())
        for (const auto& file : files::list(root / *rel))
            if (isPng(file)) names.insert(file.stem().string());
    std::vector<std::string> out;
    const std::string prefix = rel->generic_string();
    for (const auto& name : names)
        out.push_back(prefix.empty() ? name : prefix + "/" + name);
    return out;
}

Textures::Info Textures::inspect(std::string_view assetPath) {
    Info info;
    const auto file = locate(assetPath);
    if (!file) {
        info.problem = "missing";
        return info;
    }
    info.file = *file;
    const auto bytes = files::readAll(*file);
    if (!bytes) {
        info.problem = "unreadable";
        return info;
    }
    std::string why;
    if (const auto size = readPngSize(*bytes, &why))
        info.size = *size;
    else
        info.problem = why;
    return info;
}

ImageSize Textures::size(std::string_view assetPath) {
    const Info info = inspect(assetPath);
    if (!info.problem.empty()) Log::warning("image " + std::string(assetPath) + ": " + info.problem);
    return info.size;
}

} // namespace eng
