#pragma once
// A running game (booted in-process through the automation driver) on a free half-day, with
// helpers to put the calendar and the player where a turn check should be tried.
#include "app/game_automation.hpp"
#include "app/game_boot.hpp"
#include "calendar/day_calendar.hpp"
#include "calendar/day_canvas_manager.hpp"
#include "calendar/day_data.hpp"
#include "characters/character_manager.hpp"
#include "characters/player_manager.hpp"
#include "dialogue/button_modal_controller.hpp"
#include "dialogue/choice_modal_controller.hpp"
#include "dialogue/event_modal_controller.hpp"
#include "engine/automation/driver.hpp"
#include "engine/io/prefs.hpp"
#include "engine/ui/widgets/button.hpp"
#include "events/confirm_event_manager.hpp"
#include "support/game_test.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace kigyo::test {

class TurnGameTest : public GameTest {
protected:
    // Tuesday afternoon of the first week: no check fires there for a fresh employee.
    static DayDate Date(int time, int day, int week = 0, int month = 0, int year = 0) {
        return {{time, 0}, {day, 1}, {week, 2}, {month, 3}, {year, 4}};
    }

    void Boot(const DayDate& start = Date(1, 1)) {
        eng::Prefs::setInt("tutorial", 3);
        // An all-zero date is a fresh game: no date file at all, as after a first install.
        bool fresh = true;
        for (const DayData& d : start)
            fresh = fresh && d.Num == 0;
        if (!fresh) DayCalendar::SaveToday(start);
        GameBoot::Start();
        if (!registered_) GameAutomation::Register(driver);
        registered_ = true;
        Run("idle");
        Run("tap スタート");
        Run("idle");
        // A player without a name is asked for one first (keep the name offered), and whether
        // to play the tutorial (no: it counts as done here).
        if (PlayerManager::GetInstance()->Mystatus.Mydata.Name.empty()) Run("tap 決定");
        for (int i = 0; i < 4 && !ConfirmEventManager::Instance; ++i) {
            Run("idle");
            bool tutorialQuestion = false, question = false;
            for (const std::string& text : driver.screenTexts()) {
                question = question || text.find("[ButtonModal]") != std::string::npos;
                tutorialQuestion = tutorialQuestion || text.find("チュートリアル") != std::string::npos;
            }
            if (!question) break;
            Run(tutorialQuestion ? "tap いいえ" : "tap はい");
        }
        Run("idle");
    }

    void Run(const std::string& line) {
        std::string why;
        ASSERT_TRUE(driver.execute(line, why)) << line << ": " << why;
    }

    static ConfirmEventManager& Checks() { return *ConfirmEventManager::Instance; }
    static CharacterData& Me() { return PlayerManager::GetInstance()->Mystatus.Mydata; }
    static std::vector<int> Now() {
        std::vector<int> out;
        if (!DayCanvasManager::Instance) return out;
        for (const DayData& d : DayCanvasManager::Instance->NowTime())
            out.push_back(d.Num);
        return out;
    }

    // Moves the calendar to `date`, runs one check without advancing time and returns the
    // script that the check opened ("" when the half-day went to the player).
    std::string CheckAt(const DayDate& date) {
        DayCanvasManager::Instance->SaveDataLoad(date);
        EventModalController::eventPath.clear();
        Checks().RequestCheckEvent(false);
        return Checks().PlayerTurn ? std::string() : EventModalController::eventPath;
    }

    // Taps through the chain until the player has the half-day again; returns the pages seen.
    std::string FinishChain() {
        const auto before = out.str().size();
        for (int i = 0; i < 40 && !(Checks().PlayerTurn && driver.waitingForPlayer()); ++i) {
            if (Checks().EndFlg) {
                ADD_FAILURE() << "the game ended during the chain";
                break;
            }
            std::string why;
            if (!driver.execute("advance", why)) {
                ADD_FAILURE() << "advance: " << why;
                break;
            }
        }
        EXPECT_TRUE(Checks().PlayerTurn) << "the chain hands the half-day back";
        return out.str().substr(before);
    }

    // Plays as a player would: taps pages, picks choices and yes/no answers with `rng`, and
    // on every free half-day calls `onFreeHalfDay` (which returns false to stop) and then lets
    // the half-day pass. Returns the number of free half-days passed; stops early when the
    // game has ended or `maxFrames` are used up.
    // `move`, when given, is the player's own action on a free half-day: true when it pressed
    // something (the half-day is then not passed by the loop).
    int Play(std::mt19937& rng, const std::function<bool()>& onFreeHalfDay, int maxFrames,
             const std::function<bool()>& move = {}) {
        int halfDays = 0;
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (ConfirmEventManager::Instance && Checks().EndFlg) return halfDays;
            if (ChoiceModalController* choice = ChoiceModalController::Current();
                choice && !choice->Buttons().empty() && driver.waitingForPlayer()) {
                const auto& buttons = choice->Buttons();
                buttons[std::uniform_int_distribution<std::size_t>(0, buttons.size() - 1)(rng)]->click();
            } else if (ButtonModalController::Current() && driver.waitingForPlayer()) {
                std::string why;
                const char* answer =
                    rng() % 2 ? ButtonModalController::DefaultYes : ButtonModalController::DefaultNo;
                driver.execute(std::string("tap ") + answer, why);
            } else if (auto page = driver.currentPage(); page && driver.waitingForPlayer()) {
                page->tap();
            } else if (ConfirmEventManager::Instance && Checks().PlayerTurn && driver.waitingForPlayer()) {
                if (move && move()) {
                    driver.stepFrames(1);
                    continue;
                }
                if (!onFreeHalfDay()) return halfDays;
                ++halfDays;
                Checks().RequestCheckEvent(true); // the only action so far: let the half-day pass
            }
            driver.stepFrames(1);
        }
        return halfDays;
    }

    std::ostringstream out;
    eng::Driver driver{out};

private:
    bool registered_ = false;
};

} // namespace kigyo::test
