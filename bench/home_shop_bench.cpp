// Entering the home and the shop on a running game, and opening the shop's list with every
// item of the catalogue on sale (and the home's with all sixteen held): the frames from the
// walk-in (or the press) until the window is up, against a budget of one frame (33 ms).
#include "dialogue/choice_modal_controller.hpp"
#include "dialogue/event_modal_controller.hpp"
#include "item_screens/item_scroll_controller.hpp"
#include "items/item_manager.hpp"
#include "running_game.hpp"

#include <benchmark/benchmark.h>

namespace {

using bench::Date;
using bench::RunningGame;

// Steps until `shown` holds (at most a second of frames).
template <class Shown>
bool stepUntil(RunningGame& game, Shown shown) {
    for (int i = 0; i < 30; ++i) {
        if (shown()) return true;
        game.driver().stepFrames(1);
    }
    return shown();
}

// Back on the map with nothing open.
void leave(RunningGame& game, const char* label) {
    game.run("idle");
    game.run(std::string("tap ") + label);
    game.run("advance");
    game.run("idle");
}

void BM_EnterHome(benchmark::State& state) {
    RunningGame game(0);
    for (auto _ : state) {
        game.run("enter House");
        if (!stepUntil(game, [] { return ChoiceModalController::Current() != nullptr; }))
            state.SkipWithError("the home menu did not come up");
        state.PauseTiming();
        leave(game, "家から出る");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EnterHome)->Unit(benchmark::kMillisecond);

void BM_EnterShop(benchmark::State& state) {
    RunningGame game(0);
    for (auto _ : state) {
        game.run("enter Shop");
        if (!stepUntil(game, [] { return EventModalController::Current() != nullptr; }))
            state.SkipWithError("the clerk did not speak");
        state.PauseTiming();
        game.run("advance");
        leave(game, "外へ出る");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EnterShop)->Unit(benchmark::kMillisecond);

// Opens the item screen from the shop menu (or the home menu) and steps until its buttons
// are up.
void openItems(benchmark::State& state, RunningGame& game, const char* building, const char* label,
               const char* exit) {
    for (auto _ : state) {
        state.PauseTiming();
        game.run(std::string("enter ") + building);
        game.run("advance");
        state.ResumeTiming();
        game.run(std::string("tap ") + label);
        if (!stepUntil(game, [] {
                return ItemScrollController::Current() &&
                       !ItemScrollController::Current()->buttonList.empty();
            }))
            state.SkipWithError("the item screen did not come up");
        state.counters["buttons"] =
            double(ItemScrollController::Current() ? ItemScrollController::Current()->buttonList.size() : 0);
        state.PauseTiming();
        game.run("tap 閉じる");
        leave(game, exit);
        state.ResumeTiming();
    }
}

void BM_OpenShopList(benchmark::State& state) {
    RunningGame game(0);
    // Founded, so the friendship book is on sale too.
    PlayerManager::GetInstance()->Mystatus.Mydata.Daydata = Date(0, 0, 0);
    openItems(state, game, "Shop", "アイテムを買う", "外へ出る");
}
BENCHMARK(BM_OpenShopList)->Unit(benchmark::kMillisecond);

void BM_OpenHomeListWithAllSixteen(benchmark::State& state) {
    RunningGame game(0);
    ItemManager* items = ItemManager::Instance;
    for (const ItemBase& record : items->ItemBase.JsonData)
        items->AddItem(record.Name);
    openItems(state, game, "House", "アイテムを使用する", "家から出る");
}
BENCHMARK(BM_OpenHomeListWithAllSixteen)->Unit(benchmark::kMillisecond);

} // namespace
