/*
 * Boots the game and plays it to known points by feeding text lines to the driver. The sequences
 * go through runLines, which stops at the first refusal and returns it, so no later line runs on a
 * screen that was not reached.
 */
#include "support/game_driving.hpp"

#include "app/game_automation.hpp"
#include "app/game_boot.hpp"
#include "calendar/day_calendar.hpp"
#include "characters/player_manager.hpp"
#include "engine/io/prefs.hpp"
#include "events/confirm_event_manager.hpp"

namespace kigyo::test {

void bootGame(eng::Driver& driver) {
    GameBoot::Start();
    GameAutomation::Register(driver);
}

std::optional<Refusal> runLines(eng::Driver& driver, const std::vector<std::string>& lines) {
    for (const auto& line : lines) {
        std::string why;
        if (!driver.execute(line, why)) return Refusal{line, why};
    }
    return std::nullopt;
}

std::optional<Refusal> driveToTheTown(eng::Driver& driver) {
    PlayerManager::GetInstance()->Mystatus.Mydata.Name = "K井";
    return runLines(driver, {"set-pref tutorial 3", "idle", "tap スタート", "idle", "advance"});
}

namespace {

// Whether a yes/no question is shown, and whether it is the tutorial's.
struct Question {
    bool shown = false;
    bool tutorial = false;
};

Question shownQuestion(eng::Driver& driver) {
    Question q;
    for (const std::string& text : driver.screenTexts()) {
        // The two flags are gathered separately over all texts, because the marker and the wording
        // may stand in different ones.
        q.shown = q.shown || text.find("[ButtonModal]") != std::string::npos;
        q.tutorial = q.tutorial || text.find("チュートリアル") != std::string::npos;
    }
    return q;
}

} // namespace

std::optional<Refusal> bootToTheFreeHalfDay(eng::Driver& driver, const DayDate& start) {
    eng::Prefs::setInt("tutorial", 3);
    bool firstInstall = true;
    for (const DayData& d : start)
        firstInstall = firstInstall && d.Num == 0;
    // An all-zero start saves nothing; one non-zero number, as in {1, 0, 0, 0, 0}, is enough to
    // write the date.
    if (!firstInstall) DayCalendar::SaveToday(start);
    GameBoot::Start();
    if (auto refused = runLines(driver, {"idle", "tap スタート", "idle"})) return refused;
    if (PlayerManager::GetInstance()->Mystatus.Mydata.Name.empty())
        if (auto refused = runLines(driver, {"tap 決定"})) return refused;
    // The name's confirmation, then the tutorial question: yes to the first, no to the second.
    for (int i = 0; i < 4 && !ConfirmEventManager::Instance; ++i) {
        // Each pass lets the game settle, then answers one question. The loop ends when no
        // question is shown, when ConfirmEventManager exists, or after four passes.
        if (auto refused = runLines(driver, {"idle"})) return refused;
        const Question q = shownQuestion(driver);
        if (!q.shown) break;
        if (auto refused = runLines(driver, {q.tutorial ? "tap いいえ" : "tap はい"})) return refused;
    }
    return runLines(driver, {"idle"});
}

} // namespace kigyo::test
