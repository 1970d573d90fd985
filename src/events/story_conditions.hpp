#pragma once
// What the presence rules of the people on the maps read: today's weekday and half-day, the
// player's levels and money.
#include "calendar/day_data.hpp"
#include "characters/character_data.hpp"

namespace StoryConditions {
// The weekday and half-day of the calendar; -1 while no calendar is shown.
int Weekday();
int HalfDay();
int PlayerLevel(AbilityNumber ability);
int PlayerMoney();
} // namespace StoryConditions
