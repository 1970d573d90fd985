#pragma once
// A calendar date from its numbers as the player counts them (all from 0).
#include "calendar/day_data.hpp"

namespace kigyo::test {

inline DayDate dayDate(int time, int dayOfWeek, int week, int month, int year) {
    return {{time, DayData::Time},
            {dayOfWeek, DayData::DayOfWeek},
            {week, DayData::Weekly},
            {month, DayData::Month},
            {year, DayData::Year}};
}

} // namespace kigyo::test
