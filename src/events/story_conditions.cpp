/*
 * Answers small questions about the present moment from the calendar and the player, reading them
 * afresh on each call. Both calendar questions go through one slot lookup.
 */
#include "events/story_conditions.hpp"

#include "calendar/day_canvas_manager.hpp"
#include "characters/player_manager.hpp"

namespace {
int slot(DayData::DAY_DATA_STATE which) {
    if (!DayCanvasManager::Instance) return -1;
    const DayDate now = DayCanvasManager::Instance->NowTime();
    // A date with too few slots gives −1 as well, so it is not mistaken for slot value 0.
    return static_cast<std::size_t>(which) < now.size() ? now[which].Num : -1;
}
} // namespace

int StoryConditions::Weekday() {
    return slot(DayData::DayOfWeek);
}

int StoryConditions::HalfDay() {
    return slot(DayData::Time);
}

int StoryConditions::PlayerLevel(AbilityNumber ability) {
    // Unlike the calendar reads this has no fallback value: the player manager must exist.
    return PlayerManager::GetInstance()->Mystatus.Level[static_cast<std::size_t>(ToIndex(ability))];
}

int StoryConditions::PlayerMoney() {
    return PlayerManager::GetInstance()->Mystatus.Mydata.Money;
}
