// A year of the calendar: 480 half-day steps with the day file written at each one.
#include "calendar/day_calendar.hpp"
#include "calendar/day_canvas_data.hpp"
#include "support/fresh_game.hpp"

#include <benchmark/benchmark.h>

namespace {

void BM_YearOfStepsSavedEachTime(benchmark::State& state) {
    // Kept alive for the whole run because SaveToday writes files; the in-memory run below does
    // without one.
    const kigyo::test::FreshGame game;
    const DayCanvasData data;
    for (auto _ : state) {
        DayDate d = DayCalendar::GetDayDataInit();
        for (int i = 0; i < 480; ++i) {
            DayCalendar::Advance(d, data);
            // A failed write turns the result into an error, so a run that could not save never
            // passes for a fast one.
            if (!DayCalendar::SaveToday(d)) state.SkipWithError("write failed");
        }
        benchmark::DoNotOptimize(d);
    }
}
BENCHMARK(BM_YearOfStepsSavedEachTime)->Unit(benchmark::kMillisecond);

// The same 480 steps without saving, so the gap between the two figures is the cost of the writes.
void BM_YearOfStepsInMemory(benchmark::State& state) {
    const DayCanvasData data;
    for (auto _ : state) {
        DayDate d = DayCalendar::GetDayDataInit();
        for (int i = 0; i < 480; ++i)
            DayCalendar::Advance(d, data);
        benchmark::DoNotOptimize(d);
    }
}
BENCHMARK(BM_YearOfStepsInMemory)->Unit(benchmark::kMicrosecond);

} // namespace
