// Going into the bar, the mahjong parlour and the city hall on a running game: the press and
// the frame that follows it, which must fit in one frame (33 ms) of CPU. The bar is measured
// at the door and at "居酒屋に入る", where the person met is chosen (and perhaps created) in a
// roster of 0, 50 or 1000 members.
#include "running_game.hpp"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using bench::RunningGame;

// Times `press` and one frame after it; `leave` (untimed) brings the game back to the free
// half-day.
void measure(benchmark::State& state, RunningGame& game, const std::vector<std::string>& before,
             const std::string& press, const std::vector<std::string>& leave) {
    for (auto _ : state) {
        state.PauseTiming();
        for (const std::string& line : before)
            game.run(line);
        state.ResumeTiming();
        game.run(press);
        game.run("frames 1");
        state.PauseTiming();
        for (const std::string& line : leave)
            game.run(line);
        state.ResumeTiming();
    }
}

void BM_EnterBarDoor(benchmark::State& state) {
    RunningGame game(0);
    measure(state, game, {}, "enter Bar", {"idle", "tap やめておく", "idle"});
}
BENCHMARK(BM_EnterBarDoor)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_EnterBarMeeting(benchmark::State& state) {
    RunningGame game(static_cast<int>(state.range(0)));
    // Goodbye spends the half-day; the next free half-day is back in the afternoon.
    measure(state, game, {"enter Bar", "idle"}, "tap 居酒屋に入る",
            {"advance", "tap さようなら", "advance", "idle"});
}
BENCHMARK(BM_EnterBarMeeting)->Arg(0)->Arg(50)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_EnterMahjongParlour(benchmark::State& state) {
    RunningGame game(0);
    measure(state, game, {}, "enter Casino", {"advance", "idle"});
}
BENCHMARK(BM_EnterMahjongParlour)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_EnterCityHall(benchmark::State& state) {
    RunningGame game(0);
    measure(state, game, {}, "enter GovernmentOffice", {"advance", "tap わかった！", "advance", "idle"});
}
BENCHMARK(BM_EnterCityHall)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
