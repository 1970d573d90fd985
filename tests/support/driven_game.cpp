#include "support/driven_game.hpp"

#include "app/game_automation.hpp"
#include "app/game_boot.hpp"
#include "calendar/day_canvas_manager.hpp"
#include "calendar/day_data.hpp"
#include "characters/player_manager.hpp"

namespace kigyo::test {

void DrivenGameTest::SetUp() {
    GameTest::SetUp();
    startGame();
}

void DrivenGameTest::startGame() {
    GameBoot::Start();
    GameAutomation::Register(driver);
}

bool DrivenGameTest::run(const std::vector<std::string>& lines) {
    for (const auto& line : lines) {
        std::string why;
        if (driver.execute(line, why)) continue;
        refused(line, why);
        return false;
    }
    return true;
}

// A fatal failure, so that a refused line in SetUp keeps the test body from running.
void DrivenGameTest::refused(const std::string& line, const std::string& why) {
    std::string ignored;
    driver.execute("screen", ignored);
    FAIL() << line << ": " << why << "\n" << out.str();
}

void DrivenGameTest::playToTheTown() {
    PlayerManager::GetInstance()->Mystatus.Mydata.Name = "K井";
    run({"set-pref tutorial 3", "idle", "tap スタート", "idle", "advance"});
}

void DrivenGameTest::playToTheTownWithoutAJob() {
    PlayerManager::GetInstance()->SetRole(0);
    PlayerManager::GetInstance()->SavePlayerData();
    playToTheTown();
}

bool DrivenGameTest::fails(const std::string& line) {
    std::string why;
    return !driver.execute(line, why);
}

std::vector<int> DrivenGameTest::date() {
    std::vector<int> numbers;
    if (!DayCanvasManager::Instance) return numbers;
    for (const DayData& d : DayCanvasManager::Instance->NowTime())
        numbers.push_back(d.Num);
    return numbers;
}

} // namespace kigyo::test
