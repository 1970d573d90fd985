/*
 * Gives the rest of the game one access point to the calendar and passes calls on to the
 * controller, which owns the date. A step first moves and saves the date, then runs the caller's
 * action, then rebuilds the non-player characters. Elapsed time is measured from NowTime, so
 * without a loaded date it counts from the initial one.
 */
#include "calendar/day_canvas_manager.hpp"

#include "calendar/day_canvas_controller.hpp"
#include "engine/base/log.hpp"
#include "engine/core/statics.hpp"

DayCanvasManager* DayCanvasManager::Instance = nullptr;
std::function<void()> DayCanvasManager::CreateNonPlayerInit;

namespace {
eng::OnReset reset{[] {
    DayCanvasManager::Instance = nullptr;
    DayCanvasManager::CreateNonPlayerInit = {};
}};

// The action runs before the rebuild, so the rebuild sees whatever the action changed. Both run
// even when there is no controller and the date did not move.
void afterStep(const eng::Action& act) {
    if (act) act();
    if (DayCanvasManager::CreateNonPlayerInit) DayCanvasManager::CreateNonPlayerInit();
}
} // namespace

void DayCanvasManager::awake() {
    if (!Instance) Instance = this;
}

// Only the registered manager clears the pointer; destroying a second one leaves the first in
// place.
void DayCanvasManager::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

// The fallback still has five slots, so callers can index the result without checking its size.
DayDate DayCanvasManager::NowTime() const {
    if (!Controller || Controller->DayData.size() < static_cast<std::size_t>(DayData::DayDataStateNum)) {
        eng::Log::error("DayCanvasManager.NowTime: the calendar has no date yet");
        return DayCalendar::GetDayDataInit();
    }
    return Controller->DayData;
}

void DayCanvasManager::NextTime(eng::Action act) {
    if (Controller) Controller->NextTime();
    afterStep(act);
}

// From a morning, the first step gives PM and the second AM, which ends the loop; from an
// afternoon, the first step already gives AM. Each step is saved separately, but the action and
// the rebuild run once.
void DayCanvasManager::NextDay(eng::Action act) {
    if (Controller) {
        // At most one step per time of day: a damaged time slot must not loop for ever.
        for (int step = 0; step < DayData::TimeTwoStateNum; ++step) {
            Controller->NextTime();
            // NextTime leaves at least five slots, so this index exists.
            if (Controller->DayData[DayData::Time].Num == DayData::AM) break;
        }
    }
    afterStep(act);
}

void DayCanvasManager::DrawText() {
    if (Controller) Controller->DrawText();
}

// An empty date is ignored, but one with one to four slots is passed on and makes the controller
// start the calendar over.
void DayCanvasManager::SaveDataLoad(const std::optional<DayDate>& saveDay) {
    if (!saveDay || saveDay->empty() || !Controller) return;
    Controller->SaveDataLoad(*saveDay);
}

std::string DayCanvasManager::GetDataDay(const std::optional<DayDate>& saveDay) {
    if (!saveDay) return {};
    return DayCalendar::GetDataDay(*saveDay, DayCanvasData{});
}

int DayCanvasManager::GetPassageYear(const DayDate& d) const {
    return DayCalendar::GetPassageYear(NowTime(), d);
}
int DayCanvasManager::GetPassageMonth(const DayDate& d) const {
    return DayCalendar::GetPassageMonth(NowTime(), d);
}
int DayCanvasManager::GetPassageWeekly(const DayDate& d) const {
    return DayCalendar::GetPassageWeekly(NowTime(), d);
}
int DayCanvasManager::GetPassageDay(const DayDate& d) const {
    return DayCalendar::GetPassageDay(NowTime(), d);
}
