// One turn check on a running game with 0, 50 and 1000 company members: an ordinary afternoon,
// and a Monday morning with the weekly status update, which rewrites the roster file.
#include "running_game.hpp"

#include <benchmark/benchmark.h>

namespace {

using bench::Date;
using bench::RunningGame;

void BM_TurnCheckAfternoon(benchmark::State& state) {
    RunningGame game(static_cast<int>(state.range(0)));
    for (auto _ : state)
        if (!RunningGame::CheckAt(Date(1, 1, 0))) state.SkipWithError("the afternoon check opened an event");
}
BENCHMARK(BM_TurnCheckAfternoon)->Arg(0)->Arg(50)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_TurnCheckMondayMorning(benchmark::State& state) {
    RunningGame game(static_cast<int>(state.range(0)));
    for (auto _ : state)
        if (!RunningGame::CheckAt(Date(0, 0, 1))) state.SkipWithError("the Monday check opened an event");
}
BENCHMARK(BM_TurnCheckMondayMorning)->Arg(0)->Arg(50)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
