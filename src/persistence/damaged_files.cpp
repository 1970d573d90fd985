/*
 * Moves an unreadable data file out of the way and collects the names of the parts that were reset
 * until TakeResetParts hands the list over and empties it. The list is static state shared by both
 * functions, and the OnReset hook clears it as well.
 */
#include "persistence/damaged_files.hpp"

#include "engine/base/log.hpp"
#include "engine/core/statics.hpp"
#include "engine/io/files.hpp"
#include "engine/io/prefs.hpp"

#include <algorithm>
#include <utility>

namespace {
std::vector<std::string> resetParts;
eng::OnReset reset{[] { resetParts.clear(); }};
} // namespace

void DamagedFiles::KeepAside(std::string_view gamePath, std::string_view part, std::string_view why) {
    eng::Log::warning(std::string(gamePath) + " cannot be read (" + std::string(why) + "); " +
                      std::string(part) + " starts from its defaults");
    if (const auto file = eng::DataFolder::resolve(gamePath)) eng::files::keepAside(*file);
    if (std::find(resetParts.begin(), resetParts.end(), part) == resetParts.end())
        resetParts.emplace_back(part);
}

std::vector<std::string> DamagedFiles::TakeResetParts() {
    // takeReset stands first in the condition, so it is asked on each call, even when the settings
    // are already listed.
    if (eng::Prefs::takeReset() &&
        std::find(resetParts.begin(), resetParts.end(), SettingsPart) == resetParts.end())
        resetParts.emplace_back(SettingsPart);
    return std::exchange(resetParts, {});
}
