#pragma once
// A booted game on its free half-day for benchmarks, in a temporary data folder removed
// afterwards, with `members` company members in its roster.
#include "app/game_automation.hpp"
#include "calendar/day_canvas_manager.hpp"
#include "characters/character_manager.hpp"
#include "characters/player_manager.hpp"
#include "engine/automation/driver.hpp"
#include "events/confirm_event_manager.hpp"
#include "support/day_dates.hpp"
#include "support/fresh_game.hpp"
#include "support/game_driving.hpp"

#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

namespace bench {

inline DayDate Date(int time, int day, int week) {
    return kigyo::test::dayDate(time, day, week, 0, 0);
}

class RunningGame {
public:
    explicit RunningGame(int members) {
        GameAutomation::Register(driver_);
        fail(kigyo::test::bootToTheFreeHalfDay(driver_, Date(1, 1, 0)));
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

    void run(const std::string& line) { fail(kigyo::test::runLines(driver_, {line})); }
    eng::Driver& driver() { return driver_; }

private:
    static void fail(const std::optional<kigyo::test::Refusal>& refused) {
        if (refused) throw std::runtime_error(refused->line + ": " + refused->why);
    }

    kigyo::test::FreshGame game_;
    std::ostringstream out_;
    eng::Driver driver_{out_};
};

} // namespace bench
