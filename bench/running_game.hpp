#pragma once
// A booted game on its free half-day for benchmarks, in a temporary data folder removed
// afterwards, with `members` company members in its roster.
#include "app/game_automation.hpp"
#include "app/game_boot.hpp"
#include "bench_engine.hpp"
#include "calendar/day_calendar.hpp"
#include "calendar/day_canvas_manager.hpp"
#include "characters/character_manager.hpp"
#include "characters/player_manager.hpp"
#include "engine/automation/driver.hpp"
#include "engine/base/log.hpp"
#include "engine/base/random.hpp"
#include "engine/core/statics.hpp"
#include "engine/io/assets.hpp"
#include "engine/io/files.hpp"
#include "engine/io/prefs.hpp"
#include "events/confirm_event_manager.hpp"

#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace bench {

inline DayDate Date(int time, int day, int week) {
    return {{time, 0}, {day, 1}, {week, 2}, {0, 3}, {0, 4}};
}

class RunningGame {
public:
    explicit RunningGame(int members) {
        std::string templ = (std::filesystem::temp_directory_path() / "kigyo-bench-XXXXXX").string();
        if (!::mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
        dir_ = templ;
        freshHeadlessEngine();
        eng::DataFolder::setRoot(dir_);
        eng::Assets::setRoot(KIGYO_TEST_ASSETS);
        eng::Log::setEcho(false);
        eng::Random::seed(1);
        eng::Prefs::load();
        eng::Prefs::setInt("tutorial", 3);
        DayCalendar::SaveToday(Date(1, 1, 0));
        GameBoot::Start();
        GameAutomation::Register(driver_);
        run("idle");
        run("tap スタート");
        run("idle");
        // A player without a name is asked for one (keep the offered name) and whether to
        // play the tutorial (no).
        if (PlayerManager::GetInstance()->Mystatus.Mydata.Name.empty()) run("tap 決定");
        for (int i = 0; i < 4 && !ConfirmEventManager::Instance; ++i) {
            run("idle");
            bool tutorial = false, question = false;
            for (const std::string& text : driver_.screenTexts()) {
                question = question || text.find("[ButtonModal]") != std::string::npos;
                tutorial = tutorial || text.find("チュートリアル") != std::string::npos;
            }
            if (!question) break;
            run(tutorial ? "tap いいえ" : "tap はい");
        }
        run("idle");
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
    ~RunningGame() {
        eng::resetAll();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // One check at `date` without moving time; false when it did not end on a free half-day.
    static bool CheckAt(const DayDate& date) {
        DayCanvasManager::Instance->SaveDataLoad(date);
        ConfirmEventManager::Instance->RequestCheckEvent(false);
        return ConfirmEventManager::Instance->PlayerTurn;
    }

    void run(const std::string& line) {
        std::string why;
        if (!driver_.execute(line, why)) throw std::runtime_error(line + ": " + why);
    }
    eng::Driver& driver() { return driver_; }

private:
    std::filesystem::path dir_;
    std::ostringstream out_;
    eng::Driver driver_{out_};
};

} // namespace bench
