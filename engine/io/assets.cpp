/*
 * Turns an asset path into a file under the root and into its text, keeping both answers in maps
 * keyed by the path exactly as asked for. loadText goes through locate, so one request for a text
 * fills both maps. setRoot replaces the whole state, which also empties them.
 */
#include "engine/io/assets.hpp"

#include "engine/core/statics.hpp"
#include "engine/io/files.hpp"

#include <unordered_map>

namespace fs = std::filesystem;

namespace eng {
namespace {

struct State {
    fs::path root = "assets";
    // By the path asked for: where it was found, and its text once read.
    std::unordered_map<std::string, std::optional<fs::path>> located;
    std::unordered_map<std::string, std::optional<std::string>> texts;
};
State& state() {
    static State s;
    return s;
}
// Clears the two maps but leaves the root as it was set.
const OnReset resetCache{[] {
    state().located.clear();
    state().texts.clear();
}};

std::optional<fs::path> find(std::string_view path) {
    // Without its leading slash "/Data/x" is joined under the root; an absolute path would replace
    // the root in the join below.
    const fs::path rel = fs::path(path).relative_path();
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    const fs::path base = state().root / rel;
    for (const char* ext : {"", ".txt", ".json"}) {
        fs::path p = base;
        // Appends instead of replacing an extension, so "a.b" is tried as "a.b.txt", not "a.txt".
        p += ext;
        if (files::isFile(p)) return p;
    }
    return std::nullopt;
}

} // namespace

void Assets::setRoot(const fs::path& root) {
    state() = State{root, {}, {}};
}
const fs::path& Assets::root() {
    return state().root;
}

std::optional<fs::path> Assets::locate(std::string_view path) {
    auto& located = state().located;
    const std::string key(path);
    if (auto it = located.find(key); it != located.end()) return it->second;
    // A miss is kept too, so a file that appears later stays unseen until the maps are cleared.
    return located.emplace(key, find(path)).first->second;
}

std::optional<std::string> Assets::loadText(std::string_view path) {
    auto& texts = state().texts;
    const std::string key(path);
    if (auto it = texts.find(key); it != texts.end()) return it->second;
    const auto p = locate(path);
    return texts.emplace(key, p ? files::readAll(*p) : std::nullopt).first->second;
}

} // namespace eng
