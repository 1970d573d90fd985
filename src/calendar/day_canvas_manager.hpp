#pragma once
// What every other part of the game calls on the calendar, reached as DayCanvasManager::Instance
// (none while the strip is not loaded). Attached by the strip's controller to its own object.
#include "calendar/day_calendar.hpp"
#include "calendar/day_data.hpp"
#include "engine/base/action.hpp"
#include "engine/core/component.hpp"

#include <functional>
#include <optional>
#include <string>

class DayCanvasController;

class DayCanvasManager : public eng::Component {
public:
    // Unlike other managers, a second manager does not take over an existing Instance.
    static DayCanvasManager* Instance;
    // Rebuilds the people shown on the field for the new half-day (Init of CreateNonPlayer).
    // Set by the non-player subsystem when it comes up; empty until then. Reset with the statics.
    static std::function<void()> CreateNonPlayerInit;

    DayCanvasController* Controller = nullptr;

    void awake() override;
    void onDestroy() override;

    // A copy of the current five slots (callers keep it as a time stamp).
    DayDate NowTime() const;
    static DayDate GetDayDataInit() { return DayCalendar::GetDayDataInit(); }

    // One half-day on (saved), then `act` if given, then the non-player rebuild. No redraw.
    void NextTime(eng::Action act);
    // On to the next morning: two half-days from a morning, one from an afternoon.
    void NextDay(eng::Action act);
    void DrawText();

    // A save slot's date (none or empty: nothing happens) becomes the current date and is saved.
    void SaveDataLoad(const std::optional<DayDate>& saveDay);
    // The date text of a save slot; "" when it has no date.
    static std::string GetDataDay(const std::optional<DayDate>& saveDay);

    // Whole units from `d` to now, the time of day ignored.
    int GetPassageYear(const DayDate& d) const;
    int GetPassageMonth(const DayDate& d) const;
    int GetPassageWeekly(const DayDate& d) const;
    int GetPassageDay(const DayDate& d) const;
};
