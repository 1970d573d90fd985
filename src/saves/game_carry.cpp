/*
 * Packs the files that make up a game into one bundle and puts such a bundle back in their place.
 * The table in parts() drives both directions: Pack reads its files, while Apply accepts only its
 * names, writes or removes its paths and then has the game reread them. Apply finishes its checks
 * before it changes anything, so a refused bundle leaves the current game as it was.
 */
#include "saves/game_carry.hpp"

#include "calendar/day_calendar.hpp"
#include "calendar/day_canvas_manager.hpp"
#include "characters/character_data_controller.hpp"
#include "characters/character_manager.hpp"
#include "characters/player_data_controller.hpp"
#include "characters/player_manager.hpp"
#include "engine/base/log.hpp"
#include "engine/io/clock.hpp"
#include "engine/io/files.hpp"
#include "engine/io/prefs.hpp"
#include "engine/io/staged_writes.hpp"
#include "items/item_manager.hpp"
#include "saves/save_data_controller.hpp"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Links the name of a bundle entry to the file it stands for. Apply takes the target path from
// here and not from the bundle.
struct Part {
    const char* name; // in the bundle: a bare name, never a path
    std::string path; // in the data folder
};

// What a game is. The player's file is the one a game cannot be without.
const std::vector<Part>& parts() {
    // A local static, so the FilePath() calls run at first use and not during static
    // initialisation.
    static const std::vector<Part> all{
        {"player.json", PlayerDataController::FilePath()},
        {"NPCData.json", CharacterDataController::FilePath()},
        {"day-data.json", DayCalendar::FilePath},
        {"item_data.json", ItemManager::JsonDataPath},
        {"SaveData.json", SaveDataController::FilePath()},
        {"prefs.json", std::string("/") + eng::Prefs::kFileName},
    };
    return all;
}
constexpr const char* kRequired = "player.json";

bool known(std::string_view name) {
    return std::any_of(parts().begin(), parts().end(), [name](const Part& p) { return name == p.name; });
}

// The game in memory goes back to its files, as after loading a slot.
void Reread() {
    // Must run after the new files are committed and the absent ones removed, or the managers
    // would take up the old game again.
    eng::Prefs::load();
    PlayerManager::InitInstance();
    CharacterManager::InitInstance();
    if (DayCanvasManager::Instance) DayCanvasManager::Instance->SaveDataLoad(DayCalendar::LoadToday());
    if (DayCanvasManager::CreateNonPlayerInit) DayCanvasManager::CreateNonPlayerInit();
}

} // namespace

std::string GameCarry::Pack() {
    std::vector<eng::bundle::Entry> entries;
    for (const Part& p : parts()) {
        const auto file = eng::DataFolder::resolve(p.path);
        if (!file) continue;
        // A part that does not resolve or cannot be read is left out of the bundle. On import its
        // absence means removal, except for player.json, without which the bundle is refused.
        if (auto content = eng::files::readAll(*file)) entries.push_back({p.name, std::move(*content)});
    }
    return eng::bundle::pack(Format, Version, entries);
}

std::string GameCarry::FileName() {
    const eng::LocalDateTime t = eng::LocalClock::now();
    char buf[64];
    // Zero padding gives the fields a fixed width, so sorting by name sorts by time; hour 9 is
    // written 09.
    std::snprintf(buf, sizeof buf, "kigyo-%04d%02d%02d-%02d%02d%02d%s", t.year, t.month, t.day, t.hour,
                  t.minute, t.second, Extension);
    return buf;
}

eng::bundle::Fault GameCarry::Apply(std::string_view bytes, const std::function<void()>& beforeWrite) {
    eng::bundle::Unpacked in = eng::bundle::unpack(bytes, {Format, Version, known});
    // Tested only when unpacking went well, so an earlier fault keeps its own reason.
    if (in.ok() && std::none_of(in.entries.begin(), in.entries.end(),
                                [](const eng::bundle::Entry& e) { return e.name == kRequired; })) {
        in.fault = eng::bundle::Fault::Damaged;
        in.why = "the bundle holds no player";
    }
    if (!in.ok()) {
        eng::Log::warning("the game was not imported: " + in.why);
        return in.fault;
    }
    if (beforeWrite) beforeWrite();
    std::vector<std::string> absent;
    // Walks the table and not the entries, so that parts the bundle lacks are found too; left in
    // place, their old files would mix with the new game.
    for (const Part& p : parts()) {
        const auto entry = std::find_if(in.entries.begin(), in.entries.end(),
                                        [&p](const eng::bundle::Entry& e) { return e.name == p.name; });
        if (entry == in.entries.end())
            absent.push_back(p.path);
        else
            eng::files::writeAtomic(*eng::DataFolder::resolve(p.path), entry->content);
    }
    // All files in one step; one that cannot be written stays held and is retried like a save.
    eng::StagedWrites::commit();
    for (const std::string& path : absent)
        eng::files::remove(*eng::DataFolder::resolve(path));
    Reread();
    eng::Log::info("a game was imported (" + std::to_string(in.entries.size()) + " files)");
    return eng::bundle::Fault::None;
}

const char* GameCarry::FaultText(eng::bundle::Fault fault) {
    switch (fault) {
    case eng::bundle::Fault::None:
        return "";
    case eng::bundle::Fault::NotABundle:
        return NotABundleText;
    case eng::bundle::Fault::UnknownVersion:
        return UnknownVersionText;
    case eng::bundle::Fault::Damaged:
        break;
    }
    // Damaged shares this return with any value outside the enumerators, so a fault always has a
    // text to show.
    return DamagedText;
}
