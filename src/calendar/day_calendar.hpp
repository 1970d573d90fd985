#pragma once
// The calendar without its screen: the carry rule, the date file, elapsed time and the texts
// of the strip. The screen's controller and manager are thin layers over these.
#include "calendar/day_canvas_data.hpp"
#include "calendar/day_data.hpp"

#include <array>
#include <optional>
#include <string>

class DayCalendar {
public:
    static constexpr const char* FilePath = "/data/day/day-data.json";

    // The first morning of a new game: every Num 0, State = index.
    static DayDate GetDayDataInit();
    // A date the calendar can work with: fewer than five slots (or none) gives the initial date.
    static DayDate OrInit(const std::optional<DayDate>& date);

    // One half-day on (the carry rule): from slot 0 up, the first slot that may still grow
    // grows by one and every slot before it goes back to 0. Does not save.
    static void Advance(DayDate& date, const DayCanvasData& data);

    // The file's array, or std::nullopt when there is no readable file.
    static std::optional<DayDate> LoadToday();
    // Writes `date` as the calendar file, creating its folder; false when nothing was written.
    static bool SaveToday(const DayDate& date);

    // Whole units elapsed from `d` to `now`, the time of day ignored. Missing slots count as 0.
    static int GetPassageYear(const DayDate& now, const DayDate& d);
    static int GetPassageMonth(const DayDate& now, const DayDate& d);
    static int GetPassageWeekly(const DayDate& now, const DayDate& d);
    static int GetPassageDay(const DayDate& now, const DayDate& d);

    // The two-line date of a save slot; "" for no date (fewer than five slots).
    static std::string GetDataDay(const DayDate& date, const DayCanvasData& data);

    // The five texts of the strip, today's weekday marked in red.
    static std::array<std::string, DayData::DayDataStateNum> StripTexts(const DayDate& date,
                                                                        const DayCanvasData& data);
    // The money lines of the strip.
    static std::string MoneyText(int money);
    static std::string DebtText(int debt);
};
