/*
 * Picks the seasonal or milestone scene that is due on a half-day. Table reads and filters the
 * rows, Next compares them in table order with the caller's facts and the remembered years, and
 * the caller gets a script and a name to play it with. Next changes nothing itself: unless
 * Remember is called for the scene, the same row stays due. Years are passed and stored as slot
 * values counted from 0, while the table counts months and years from 1.
 */
#include "events/season_scenes.hpp"

#include "calendar/day_data.hpp"
#include "engine/base/log.hpp"
#include "engine/io/assets.hpp"
#include "engine/io/prefs.hpp"
#include "frame/prefs_utility.hpp"
#include "persistence/json_read.hpp"

#include <exception>

void from_json(const eng::Json& j, SeasonScene& s) {
    s.Name = JsonRead::Text(j, "Name", "");
    s.Script = JsonRead::Text(j, "Script", "");
    s.Month = JsonRead::Int(j, "Month", 0);
    s.FromYear = JsonRead::Int(j, "FromYear", 1);
    s.Player = JsonRead::Text(j, "Player", "");
    s.Members = JsonRead::Int(j, "Members", 0);
    // A flag counts as set only when it is a real JSON boolean; a missing key, 1 or "true" leaves
    // it false.
    const auto flag = [&j](std::string_view key) {
        const eng::Json* v = JsonRead::Member(j, key);
        return v && v->is_boolean() && v->get<bool>();
    };
    s.Leader = flag("Leader");
    s.Partner = flag("Partner");
    s.With = JsonRead::Text(j, "With", "");
    s.OncePerGame = flag("OncePerGame");
}

std::string SeasonScenes::Refusal(const SeasonScene& row) {
    // The Name is the key in the memory, so a row without one could not be told apart from others.
    if (row.Name.empty()) return "a row without a Name";
    if (!eng::Assets::locate(row.Script)) return "its Script \"" + row.Script + "\" does not exist";
    if (row.Month < 0 || row.Month > DayData::MonthStateNum) return "Month is not 0..12";
    if (row.FromYear < 1) return "FromYear is below 1";
    if (row.Player != "" && row.Player != Employee && row.Player != President)
        return "Player is none of Employee, President or empty";
    if (row.With != "" && row.With != Boss && row.With != Top && row.With != LeaderName &&
        row.With != PartnerName)
        return "With is none of Boss, Top, Leader, Partner or empty";
    return {};
}

std::vector<SeasonScene> SeasonScenes::Table() {
    const auto text = eng::Assets::loadText(TablePath);
    if (!text) {
        eng::Log::warning(std::string("SeasonScenes: ") + TablePath + " is missing");
        return {};
    }
    // Malformed JSON throws in parse; the catch turns it into an empty table, with which Next
    // finds nothing due.
    try {
        return JsonRead::List<SeasonScene>(eng::Json::parse(*text), "SeasonScenes", TablePath,
                                           [](const SeasonScene& row) { return Refusal(row); });
    } catch (const std::exception& e) {
        eng::Log::warning(std::string("SeasonScenes: ") + e.what());
        return {};
    }
}

std::optional<SeasonScenes::Due> SeasonScenes::Next(const std::vector<SeasonScene>& table, const Facts& facts,
                                                    const Memory& played) {
    // The first row that passes every test wins, so the table order is the priority between scenes
    // due at the same time.
    for (const SeasonScene& row : table) {
        // For a once-a-game row any remembered year blocks it; other rows are blocked only by the
        // current year. A scene remembered with year 0 may play again when facts.year is 1.
        if (const auto it = played.find(row.Name);
            it != played.end() && (row.OncePerGame || it->second == facts.year))
            continue;
        // Slot month 3 is matched by Month 4, and Month 0 skips the test.
        if (row.Month != 0 && row.Month != facts.month + 1) continue;
        // FromYear 2 first passes at slot year 1, since 1 + 1 is no longer below 2.
        if (facts.year + 1 < row.FromYear) continue;
        if (row.Player == Employee && !facts.employee) continue;
        if (row.Player == President && !facts.president) continue;
        if (facts.members < row.Members) continue;
        // These two flags only require that such a person exists; the name handed to the script
        // comes from With alone.
        if (row.Leader && facts.leader.empty()) continue;
        if (row.Partner && facts.partner.empty()) continue;
        std::string with;
        if (row.With == Boss)
            with = facts.boss;
        else if (row.With == Top)
            with = facts.top;
        else if (row.With == LeaderName)
            with = facts.leader;
        else if (row.With == PartnerName)
            with = facts.partner;
        // A scene about somebody needs that somebody.
        if (!row.With.empty() && with.empty()) continue;
        return Due{row.Name, row.Script, with};
    }
    return std::nullopt;
}

SeasonScenes::Memory SeasonScenes::Played() {
    Memory memory;
    const std::string text = PrefsUtility::GetString(PrefsKey::SeasonScenes, "{}");
    // With exceptions turned off, parse returns a discarded value for broken text. That is not an
    // object, so it takes the same path as valid JSON of the wrong kind.
    const eng::Json j = eng::Json::parse(text, nullptr, false);
    if (!j.is_object()) {
        eng::Log::warning("SeasonScenes: the remembered scenes are damaged and are forgotten");
        return memory;
    }
    for (const auto& [name, year] : j.items())
        memory[name] = JsonRead::Int(year, 0);
    return memory;
}

void SeasonScenes::Remember(const std::string& name, int year) {
    // The whole object is rebuilt from Played, so the other scenes keep their years, and a damaged
    // store is replaced by one holding just this entry. An earlier year under the same name is
    // overwritten.
    eng::Json j = eng::Json::object();
    for (const auto& [known, when] : Played())
        j[known] = when;
    j[name] = year;
    PrefsUtility::SetString(PrefsKey::SeasonScenes, eng::dumpText(j));
}
