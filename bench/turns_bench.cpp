// One turn check on a running game with 0, 50 and 1000 company members: an ordinary afternoon,
// and a Monday morning with the weekly status update, which rewrites the roster file.
#include "app/game_automation.hpp"
#include "calendar/day_canvas_manager.hpp"
#include "characters/character_manager.hpp"
#include "characters/player_manager.hpp"
#include "engine/automation/driver.hpp"
#include "events/confirm_event_manager.hpp"
#include "support/day_dates.hpp"
#include "support/fresh_game.hpp"
#include "support/game_driving.hpp"

#include <benchmark/benchmark.h>

#include <sstream>
#include <stdexcept>
#include <string>

namespace {

DayDate Date(int time, int day, int week) {
    return kigyo::test::dayDate(time, day, week, 0, 0);
}

// A booted game on its free half-day, in a temporary data folder removed afterwards.
class RunningGame {
public:
    explicit RunningGame(int members) {
        GameAutomation::Register(driver_);
        if (const auto refused = kigyo::test::bootToTheFreeHalfDay(driver_, Date(1, 1, 0)))
            throw std::runtime_error(refused->line + ": " + refused->why);
        if (!ConfirmEventManager::Instance) throw std::runtime_error("the game screen did not come up");
        // Without a job there is no work event, so the check ends with the free half-day.
        PlayerManager::GetInstance()->Mystatus.Mydata.Role = 0;
        PlayerManager::GetInstance()->SavePlayerData();
        CharacterManager* roster = CharacterManager::GetInstance();
        for (int i = 0; i < members; ++i) {
            CharacterData d;
            d.Name = "社員" + std::to_string(i);
            d.Role = 1;
            roster->CharacterStatuses.emplace_back(d);
        }
        roster->SaveCharacterData(roster->CharacterStatuses);
    }

    // One check at `date` without moving time; false when it did not end on a free half-day.
    static bool CheckAt(const DayDate& date) {
        DayCanvasManager::Instance->SaveDataLoad(date);
        ConfirmEventManager::Instance->RequestCheckEvent(false);
        return ConfirmEventManager::Instance->PlayerTurn;
    }

private:
    kigyo::test::FreshGame game_;
    std::ostringstream out_;
    eng::Driver driver_{out_};
};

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
