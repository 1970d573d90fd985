/*
 * Steers a booted game with driver lines and turns a refused line into a test failure. SetUp
 * builds the fresh state first and then calls the virtual startGame, so a derived fixture decides
 * what is booted on it. Both run and playToTheTown hand a refusal to refused.
 */
#include "support/driven_game.hpp"

#include "calendar/day_canvas_manager.hpp"
#include "calendar/day_data.hpp"
#include "characters/player_manager.hpp"
#include "support/game_driving.hpp"

namespace kigyo::test {

void DrivenGameTest::SetUp() {
    GameTest::SetUp();
    startGame();
}

void DrivenGameTest::startGame() {
    bootGame(driver);
}

bool DrivenGameTest::run(const std::vector<std::string>& lines) {
    const auto refusal = runLines(driver, lines);
    if (refusal) refused(*refusal);
    return !refusal;
}

void DrivenGameTest::playToTheTown() {
    if (const auto refusal = driveToTheTown(driver)) refused(*refusal);
}

// A fatal failure, so that a refused line in SetUp keeps the test body from running.
void DrivenGameTest::refused(const Refusal& refusal) {
    // Printing the screen first puts it into out, which the message below includes. A refusal of
    // this line itself is dropped, so the original reason stands.
    std::string ignored;
    driver.execute("screen", ignored);
    FAIL() << refusal.line << ": " << refusal.why << "\n" << out.str();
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
