/*
 * Picks which script file to show for a base path. A file for the given character wins; otherwise
 * one of the numbered variants is drawn at random, leaving out the one drawn last for that path.
 * Split goes the other way, from a variant's path back to its base and, if present, the character
 * name.
 */
#include "dialogue/script_variants.hpp"

#include "engine/base/random.hpp"
#include "engine/core/statics.hpp"
#include "engine/io/assets.hpp"

#include <map>

namespace {

// The variant last shown for each base path, for this game session.
std::map<std::string, std::string> lastShown;

eng::OnReset reset{[] { lastShown.clear(); }};

bool allDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

} // namespace

std::optional<std::string> ScriptVariants::PersonPath(const std::string& path, std::string_view charaName) {
    // A name that could leave the folder or split the path names no file.
    if (charaName.empty() || charaName.find('/') != std::string_view::npos ||
        charaName.find('\\') != std::string_view::npos || charaName.find('<') != std::string_view::npos)
        return std::nullopt;
    return path + PersonMark + std::string(charaName);
}

// The base path comes first, without a check that it exists. Counting stops at the first gap: with
// 2 and 4 present but no 3, 4 is not found.
std::vector<std::string> ScriptVariants::Numbered(const std::string& path) {
    std::vector<std::string> all{path};
    for (int n = 2;; ++n) {
        std::string next = path + NumberMark + std::to_string(n);
        if (!eng::Assets::locate(next)) break;
        all.push_back(std::move(next));
    }
    return all;
}

std::string ScriptVariants::Choose(const std::string& path, std::string_view charaName) {
    if (const auto own = PersonPath(path, charaName); own && eng::Assets::locate(*own)) return *own;
    std::vector<std::string> all = Numbered(path);
    if (all.size() == 1) return path;
    std::string& last = lastShown[path];
    // At least two distinct paths are listed here, so one remains to draw from; with exactly two,
    // they alternate.
    std::erase(all, last);
    std::string chosen = all[static_cast<std::size_t>(eng::Random::range(0, static_cast<int>(all.size())))];
    last = chosen;
    return chosen;
}

std::optional<ScriptVariants::Parts> ScriptVariants::Split(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t fileStart = slash == std::string_view::npos ? 0 : slash + 1;
    if (const std::size_t at = path.find(PersonMark, fileStart);
        at != std::string_view::npos && at > fileStart && at + 1 < path.size())
        return Parts{std::string(path.substr(0, at)), std::string(path.substr(at + 1))};
    // Searching from the last mark keeps earlier ones in the base. Numbers 0, 1 and 02 are
    // refused, since Numbered counts from 2 without leading zeros.
    if (const std::size_t mark = path.rfind(NumberMark); mark != std::string_view::npos && mark > fileStart) {
        const std::string_view number = path.substr(mark + 1);
        if (allDigits(number) && number != "0" && number != "1" && number.front() != '0')
            return Parts{std::string(path.substr(0, mark)), {}};
    }
    return std::nullopt;
}
