// One turn check on a running game with 0, 50 and 1000 company members: an ordinary afternoon,
// and a Monday morning with the weekly status update, which rewrites the roster file.
#include "app/game_automation.hpp"
#include "app/game_boot.hpp"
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

#include "bench_engine.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

DayDate Date(int time, int day, int week) {
    return {{time, 0}, {day, 1}, {week, 2}, {0, 3}, {0, 4}};
}

// A booted game on its free half-day, in a temporary data folder removed afterwards.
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

private:
    void run(const std::string& line) {
        std::string why;
        if (!driver_.execute(line, why)) throw std::runtime_error(line + ": " + why);
    }

    std::filesystem::path dir_;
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
