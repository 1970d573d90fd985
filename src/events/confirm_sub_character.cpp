/*
 * Decides from one snapshot of facts whether a side character leaves or brings a contact.
 * LiveFacts copies player, roster, date, story ends and stored counters; the three checks then
 * read nothing but that snapshot. Each check returns at its first failed condition, so a missing
 * person or date simply means no event.
 */
#include "events/confirm_sub_character.hpp"

#include "calendar/day_calendar.hpp"
#include "calendar/day_canvas_manager.hpp"
#include "characters/character_manager.hpp"
#include "characters/player_manager.hpp"
#include "characters/story_cast.hpp"
#include "events/main_story_data.hpp"
#include "events/main_story_manager.hpp"
#include "frame/prefs_utility.hpp"

namespace {

// Reads a date slot by index; a date too short to hold it gives 0 instead of reading past the end.
int slot(const DayDate& date, int index) {
    return index < static_cast<int>(date.size()) ? date[static_cast<std::size_t>(index)].Num : 0;
}

bool isWednesday(const DayDate& now) {
    return slot(now, DayData::DayOfWeek) == DayData::Wednesday;
}

// The running calendar's time wins; without a day canvas the stored day is loaded instead.
DayDate liveDate() {
    if (DayCanvasManager::Instance) return DayCanvasManager::Instance->NowTime();
    return DayCalendar::OrInit(DayCalendar::LoadToday());
}

// Returns a pointer into the given roster, valid only as long as that roster is. With memberOnly,
// an entry whose Role is 0 is passed over.
const CharacterStatus* findByName(const std::vector<CharacterStatus>& roster, const char* name,
                                  bool memberOnly) {
    for (const CharacterStatus& c : roster)
        if (c.Mydata.Name == name && (!memberOnly || c.Mydata.Role != 0)) return &c;
    return nullptr;
}

} // namespace

ConfirmSubCharacter::Facts ConfirmSubCharacter::LiveFacts() {
    Facts facts;
    facts.player = PlayerManager::GetInstance()->Mystatus;
    facts.roster = CharacterManager::GetInstance()->CharacterStatuses;
    facts.now = liveDate();
    // Only three flags are copied out, so the temporary registry below may end with its statement.
    auto read = [&facts](const MainStoryData& story) {
        facts.foundingEnded = story.IsEndStory(MainStoryData::Founding);
        facts.ibeEnded = story.IsEndStory(MainStoryData::Ibe);
        facts.yhisaEnded = story.IsEndStory(MainStoryData::Yhisa);
    };
    if (MainStoryManager::Instance && MainStoryManager::Instance->StoryData)
        read(*MainStoryManager::Instance->StoryData);
    else
        read(MainStoryData{});
    facts.tsawaAddPhone = PrefsUtility::GetInt(PrefsKey::TsawaAddPhone, 0);
    facts.characterRemove = PrefsUtility::GetInt(PrefsKey::CharacterRemove, 0);
    return facts;
}

std::optional<CharacterStatus> ConfirmSubCharacter::YhisaRetirement(const Facts& facts) {
    if (!facts.yhisaEnded || !isWednesday(facts.now)) return std::nullopt;
    // A Technique level of 11 still lets the person leave; 12 prevents it.
    if (facts.player.LevelOf(AbilityNumber::Technique) > YhisaTechniqueLimit) return std::nullopt;
    const CharacterStatus* yhisa = findByName(facts.roster, StoryCast::Yhisa, false);
    // Without a join date there is no time in the company to count, so nobody leaves it.
    if (!yhisa || yhisa->Mydata.Daydata.empty()) return std::nullopt;
    // The twelfth month counts: 11 months passed gives none, 12 gives the person.
    if (DayCalendar::GetPassageMonth(facts.now, yhisa->Mydata.Daydata) < YhisaRetirementMonths)
        return std::nullopt;
    // Returned by value because the pointer leads into the facts, which are a temporary when the
    // caller uses the overload without arguments.
    return *yhisa;
}

bool ConfirmSubCharacter::MkamiAddPhoneTsawa(const Facts& facts) {
    if (!facts.foundingEnded || facts.tsawaAddPhone != 0) return false;
    // A year slot of 0, or one that is missing, rules the event out.
    if (slot(facts.now, DayData::Year) < 1 || !isWednesday(facts.now)) return false;
    const CharacterStatus* mkami = findByName(facts.roster, MkamiName, true);
    if (!mkami || mkami->Mydata.Daydata.empty()) return false;
    // The window closes at six months: 5 passes, 6 does not.
    return DayCalendar::GetPassageMonth(facts.now, mkami->Mydata.Daydata) < MkamiRecentMonths;
}

std::optional<CharacterStatus> ConfirmSubCharacter::IbeRetirement(const Facts& facts) {
    if (!facts.foundingEnded || !facts.ibeEnded || !isWednesday(facts.now)) return std::nullopt;
    // The stored count must have reached 3 before this person can go.
    if (facts.characterRemove < IbeRetirementCount) return std::nullopt;
    if (const CharacterStatus* ibe = findByName(facts.roster, StoryCast::Ibe, true)) return *ibe;
    return std::nullopt;
}
