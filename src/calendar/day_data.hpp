#pragma once
// One slot of the half-day calendar. A date is five slots: time of day, day of week, week,
// month, year; callers keep copies of the array as time stamps.
#include "engine/base/json.hpp"

#include <vector>

struct DayData {
    enum DAY_DATA_STATE { Time = 0, DayOfWeek = 1, Weekly = 2, Month = 3, Year = 4, DayDataStateNum = 5 };
    enum TIME_STATE { AM = 0, PM = 1, TimeTwoStateNum = 2 };
    enum DAYOFWEEK_STATE {
        Monday = 0,
        Tuesday = 1,
        Wednesday = 2,
        Thurshday = 3, // Thursday, kept in this spelling
        Friday = 4,
        WeekStateNum = 5
    };
    // The week of the month (1st to 4th), not a weekly event.
    enum WEEKLY_STATE { One = 0, Two = 1, Three = 2, Four = 3, WeeklyStateNum = 4 };
    enum MONTH_STATE {
        January = 0,
        February,
        March,
        April,
        May,
        June,
        July,
        August,
        September,
        October,
        November,
        December,
        MonthStateNum
    };

    // Stored under these keys in every file that holds a date. Num: the slot's value (0-based);
    // State: which slot it is, a DAY_DATA_STATE.
    int Num = 0;
    int State = 0;

    bool operator==(const DayData&) const = default;
};

// Plain-record JSON {"Num":n,"State":s}; missing fields keep their defaults. Unlike the
// generic record reader, a number that is not a whole int (1.5, 1e300) is rejected, since a
// damaged file must not turn into an arbitrary date.
void to_json(eng::Json& j, const DayData& d);
void from_json(const eng::Json& j, DayData& d);

// The five slots, index = DAY_DATA_STATE. Stored as a list because files may hold other lengths.
using DayDate = std::vector<DayData>;

// The last year a stored date may name (counted from 0). A game gains a year every 480
// half-days, so anything later is damage; below it the elapsed days between two dates
// (240 a year) stay far from the int limits.
constexpr int DayYearMax = 999'999;

// Brings the first five slots within the calendar: time of day 0..1, weekday 0..4, week 0..3,
// month 0..11, year 0..DayYearMax (out-of-range values go to the nearest end), and each State
// to its slot's index. A shorter list is left alone (it reads as no date). False when a slot
// had to change.
bool KeepDateInRange(DayDate& date);
