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
#include "field/bar_collision.hpp"
#include "field/house_collision.hpp"
#include "support/day_dates.hpp"
#include "support/game_driving.hpp"
#include "support/game_test.hpp"

#include <gtest/gtest.h>

#include <array>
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
        return dayDate(time, day, week, month, year);
    }

    void Boot(const DayDate& start = Date(1, 1)) {
        if (!registered_) GameAutomation::Register(driver);
        registered_ = true;
        if (const auto refused = bootToTheFreeHalfDay(driver, start))
            FAIL() << refused->line << ": " << refused->why;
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

    // For unit tests of the turn rules, not play: moves the calendar to `date`, runs one check
    // without advancing time and returns the script that the check opened ("" when the
    // half-day went to the player).
    std::string RunTurnChecksDirectlyAt(const DayDate& date) {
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

    // Spends the free half-day as a player would: a tired player (fatigue or strain at the
    // game's own warning level) rests at home; otherwise a morning's part-time job where the
    // action menu offers one, an afternoon's study now and then while fresh, an evening at the
    // bar while the wallet allows it, a game at the mahjong parlour while the nerves allow it,
    // and rest when nothing else suits. The pages and choices that follow are left to the caller.
    void SpendHalfDay(std::mt19937& rng) {
        static constexpr std::array<const char*, 3> jobs{"忙しいバイト", "普通のバイト", "やさしいバイト"};
        static constexpr int tired = 50;
        const CharacterData& me = Me();
        const bool morning = !Now().empty() && Now()[0] == 0;
        if (me.Physicalhelth >= tired || me.Mentalhelth >= tired) {
            Run("enter House");
            Run("idle");
            Run(std::string("tap ") + HouseCollision::BreakLabel);
        } else if (morning && PlayerManager::GetInstance()->AditionalEvent == PlayerManager::PartTimeLabel) {
            Run("tap アクション");
            Run("tap バイト");
            Run("idle");
            Run(std::string("tap ") + jobs[rng() % jobs.size()]);
        } else if (!morning && me.Physicalhelth < 20 && me.Mentalhelth < 20 && rng() % 4 == 0) {
            Study(rng);
        } else if (me.Money > BarCollision::PlayerNecessaryMoney && rng() % 3 != 0) {
            Run("enter Bar");
            Run("idle");
            Run(std::string("tap ") + BarCollision::GoIn);
        } else if (me.Mentalhelth < 30) {
            Run("enter Casino");
        } else {
            Run("enter House");
            Run("idle");
            Run(std::string("tap ") + HouseCollision::BreakLabel);
        }
    }

    // An afternoon's ordinary study of an ability drawn from those still offered.
    void Study(std::mt19937& rng) {
        Run("enter House");
        Run("idle");
        Run(std::string("tap ") + HouseCollision::StudyLabel);
        Run("advance");
        std::vector<std::string> subjects;
        for (const AbilityNumber a : HouseCollision::StudySubjects)
            if (Me().Ability[std::size_t(a)] < CharacterData::AbilityMax)
                subjects.push_back(CharacterManager::AbilityName[std::size_t(a)]);
        if (subjects.empty()) {
            // Nothing left to learn: rest instead.
            Run(std::string("tap ") + HouseCollision::NoStudyLabel);
            Run("advance");
            Run("enter House");
            Run("idle");
            Run(std::string("tap ") + HouseCollision::BreakLabel);
            return;
        }
        Run("tap " + subjects[rng() % subjects.size()]);
        Run("advance");
        Run(std::string("tap ") + HouseCollision::NormalLabel);
    }

    // Plays as a player would: taps pages, picks choices and yes/no answers with `rng`, and
    // on every free half-day calls `onFreeHalfDay` (which returns false to stop) and then
    // spends the half-day (SpendHalfDay). Returns the number of free half-days passed; stops early when the
    // game has ended or `maxFrames` are used up.
    int Play(std::mt19937& rng, const std::function<bool()>& onFreeHalfDay, int maxFrames) {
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
                if (!onFreeHalfDay()) return halfDays;
                ++halfDays;
                SpendHalfDay(rng);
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
