// Throughput of fast headless play: half-days of a fixed seeded play per second of wall time,
// with the data folder in memory (as the simulations play) and on the disk (as a player's game
// saves, every change written and flushed at once).
#include "engine/core/engine.hpp"
#include "engine/io/files.hpp"
#include "engine/io/memory_files.hpp"
#include "engine/io/prefs.hpp"
#include "platform/headless/headless_backend.hpp"
#include "support/fresh_game.hpp"
#include "support/game_driving.hpp"
#include "support/half_day_player.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <sstream>

namespace {

// Half-days each round plays after the tutorial: two months of an employee's life.
constexpr int kHalfDays = 80;

void playRounds(benchmark::State& state, bool inMemory) {
    long halfDays = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<kigyo::test::FreshGame> game(std::in_place);
        if (inMemory) {
            eng::Engine::current().init(eng::makeHeadlessBackend(
                std::make_unique<eng::MemoryFiles>(eng::makePosixSystem(), "/:memory:")));
            eng::DataFolder::setRoot("/:memory:");
            eng::Prefs::load();
        }
        eng::Engine::current().setFast(true);
        std::ostringstream out;
        eng::Driver driver{out};
        kigyo::test::bootGame(driver);
        kigyo::test::HalfDayPlayer player(driver);
        if (!player.playTutorial()) state.SkipWithError(player.failure().c_str());
        state.ResumeTiming();

        const int start = kigyo::test::HalfDayPlayer::halfDaysPlayed();
        if (!player.play(kHalfDays)) state.SkipWithError(player.failure().c_str());
        halfDays += kigyo::test::HalfDayPlayer::halfDaysPlayed() - start;

        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
    state.counters["half-days/s"] = benchmark::Counter(double(halfDays), benchmark::Counter::kIsRate);
}

void BM_FastPlayInMemory(benchmark::State& state) {
    playRounds(state, true);
}
BENCHMARK(BM_FastPlayInMemory)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FastPlayOnDisk(benchmark::State& state) {
    playRounds(state, false);
}
BENCHMARK(BM_FastPlayOnDisk)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
