#include "app/settings_check.hpp"

#include "engine/base/json.hpp"
#include "engine/base/log.hpp"
#include "engine/io/prefs.hpp"
#include "events/main_story_data.hpp"
#include "frame/prefs_utility.hpp"

#include <cmath>
#include <string>
#include <vector>

namespace {

struct Range {
    const char* key;
    double low;
    double high;
    bool real;
    // Story progress is brought to the nearest end instead: a progress past the last chapter is
    // a finished arc, and reading it as 0 would replay the arc (the tutorial over a running game).
    bool clamp = false;
};

int storyTotal(MainStoryData::STORY_STATE state) {
    // The founding arc's total depends on the player; its progress never goes above 1.
    return state == MainStoryData::Founding ? 1 : MainStoryData::ChapterTotal(state);
}

std::vector<Range> ranges() {
    using K = PrefsKey;
    std::vector<Range> out{
        {K::BgmVolume, 0, 1, true},
        {K::SeVolume, 0, 1, true},
        {K::ReadSpeed, 0, SettingsCheck::ReadSpeedMax, true},
        {K::SaveDataNum, 0, SettingsCheck::CountMax, false},
        // A calendar date written as year × 10000 + month × 100 + day.
        {K::SaveTicketAdvertisement, 0, 99'991'231, false},
        {K::Mahjong, 0, SettingsCheck::CountMax, false},
        {K::CharacterRemove, 0, SettingsCheck::CountMax, false},
        {K::EmployeeRicruit, 0, SettingsCheck::CountMax, false},
    };
    // Flags: 0 or 1.
    for (const char* flag :
         {K::Morning, K::IbeFirstMeet, K::TsawaAddPhone, K::Technique, K::Charisma, K::Sales, K::Leadership,
          K::Favorite, K::MahjongPower, K::LiquorPower, K::Dissatisfaction, K::PersistenceTechnique,
          K::PersistenceCharisma, K::PersistenceSales, K::PersistenceLeadership, K::PersistenceMahjongPower,
          K::PersistenceDissatisfaction})
        out.push_back({flag, 0, 1, false});
    for (int i = 0; i < MainStoryData::StoryStateNum; ++i) {
        const auto state = static_cast<MainStoryData::STORY_STATE>(i);
        out.push_back({MainStoryData::MainStoryPref[static_cast<std::size_t>(i)], 0,
                       static_cast<double>(storyTotal(state)), false, true});
    }
    return out;
}

bool inRange(const eng::Json& value, const Range& r) {
    if (r.real ? !value.is_number() : !value.is_number_integer()) return false;
    const double v = value.get<double>();
    if (!std::isfinite(v)) return false;
    // Reals are stored from floats (0.1f is 0.100000001…): compared at float precision.
    if (r.real) return float(v) >= float(r.low) && float(v) <= float(r.high);
    return v >= r.low && v <= r.high;
}

std::string rangeText(const Range& r) {
    const auto number = [&](double v) {
        return r.real ? eng::dumpText(eng::Json(v)) : std::to_string(static_cast<long long>(v));
    };
    return number(r.low) + ".." + number(r.high);
}

} // namespace

int SettingsCheck::Run() {
    const eng::Json stored = eng::Json::parse(eng::Prefs::dump(), nullptr, false);
    if (!stored.is_object()) return 0;
    int reset = 0;
    for (const Range& r : ranges()) {
        const auto it = stored.find(r.key);
        if (it == stored.end()) continue;
        if (inRange(*it, r)) {
            // A whole number in a real-valued key (a hand edit) keeps its value as a real.
            if (r.real && it->is_number_integer()) eng::Prefs::setFloat(r.key, it->get<float>());
            continue;
        }
        ++reset;
        if (r.clamp && it->is_number_integer()) {
            const double v = it->get<double>();
            const int to = static_cast<int>(v > r.high ? r.high : r.low);
            eng::Log::warning(std::string("settings: ") + r.key + " = " + eng::dumpText(*it) +
                              " is outside " + rangeText(r) + "; it reads as " + std::to_string(to));
            eng::Prefs::setInt(r.key, to);
            continue;
        }
        eng::Log::warning(std::string("settings: ") + r.key + " = " + eng::dumpText(*it) + " is outside " +
                          rangeText(r) + "; it reads as its default");
        eng::Prefs::deleteKey(r.key);
    }
    return reset;
}
