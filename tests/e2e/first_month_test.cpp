// An employee's first month played through the in-process driver: a work event every weekday
// morning, the boss's evenings, and the Monday pay day of the next month with its dialog.
#include "events/turn_test_fixture.hpp"

#include "dialogue/dialog_box_controller.hpp"
#include "dialogue/event_text_file.hpp"
#include "engine/ui/screens.hpp"
#include "events/result_scene_controller.hpp"
#include "persistence/money_utility.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using kigyo::test::TurnGameTest;
using W = EventTextFile::WORKING_STATE;

class FirstMonthTest : public TurnGameTest {};

TEST_F(FirstMonthTest, WorkEveryWeekdayMorningThenPayDay) {
    Boot(Date(0, 0, 0));
    ASSERT_NE(DayCanvasManager::Instance, nullptr);
    ASSERT_EQ(Now(), (std::vector<int>{0, 1, 0, 0, 0})) << "a fresh game starts on Tuesday morning";

    struct Opened {
        std::vector<int> date;
        std::string path;
    };
    std::vector<Opened> opened;
    std::vector<std::string> dialogs;
    int seen = 0; // the boot's own first check may already have opened Tuesday's work
    std::string lastDialog;
    int expectedIncome = 0;
    std::mt19937 rng(7);
    const auto record = [&] {
        if (Checks().OpenedEvents != seen) {
            seen = Checks().OpenedEvents;
            opened.push_back({Now(), Checks().OpenedEventPath});
            if (Checks().OpenedEventPath == EventTextFile::GetTextPath(W::PAYDAY)) {
                const CharacterStatus& me = PlayerManager::GetInstance()->Mystatus;
                expectedIncome =
                    me.GetCharacterPay() + me.LevelOf(AbilityNumber::Leadership) / 3 * 20000 - 70000;
            }
        }
        if (DialogBoxController::Current() && DialogBoxController::dialogText != lastDialog) {
            lastDialog = DialogBoxController::dialogText;
            dialogs.push_back(lastDialog);
        }
    };
    // Play until the free half-day after the pay day of month 2 (Monday, week One, month 1).
    for (int round = 0; round < 200000 && !(Now()[3] == 1 && Now()[0] == 1 && Checks().PlayerTurn); ++round) {
        record();
        // Every free half-day before that one is spent at work, a part-time job, the bar or the
        // mahjong parlour.
        Play(
            rng, [this] { return !(Now()[3] == 1 && Now()[0] == 1); }, 1);
        ASSERT_FALSE(Checks().EndFlg) << "the first month does not end the game";
    }
    record();
    ASSERT_EQ(Now()[3], 1);

    const std::vector<std::string> work{EventTextFile::GetTextPath(W::WORKINGSAFETY),
                                        EventTextFile::GetTextPath(W::WORKINGWARNING),
                                        EventTextFile::GetTextPath(W::WORKINGDANGER)};
    const auto isWork = [&work](const std::string& p) {
        return std::find(work.begin(), work.end(), p) != work.end() ||
               p.find("PlayerWork/") != std::string::npos;
    };
    // Every weekday morning of month 1 has its event; the only morning event on Monday of
    // month 2's first week is the pay day.
    int mornings = 0;
    for (int week = 0; week < 4; ++week)
        for (int day = (week == 0 ? 1 : 0); day < 5; ++day) {
            SCOPED_TRACE("week " + std::to_string(week) + " day " + std::to_string(day));
            bool found = false;
            for (const Opened& o : opened)
                if (o.date == std::vector<int>{0, day, week, 0, 0} && isWork(o.path)) found = true;
            EXPECT_TRUE(found);
            mornings += found;
        }
    EXPECT_EQ(mornings, 19);
    std::vector<std::string> payMorning;
    for (const Opened& o : opened)
        if (o.date == std::vector<int>{0, 0, 0, 1, 0}) payMorning.push_back(o.path);
    EXPECT_EQ(payMorning, std::vector<std::string>{EventTextFile::GetTextPath(W::PAYDAY)});

    ASSERT_GT(expectedIncome, 0);
    const std::string payText = MoneyUtility::SplitMoney(expectedIncome) + "円の\n利益を得た！";
    EXPECT_NE(std::find(dialogs.begin(), dialogs.end(), payText), dialogs.end()) << payText;
}

} // namespace

namespace {

class DebtGameOverTest : public TurnGameTest {};

// Deep debt ends the game at the next check: its script plays, and the result screen follows.
TEST_F(DebtGameOverTest, DebtEndsTheGameOnTheResultScreen) {
    Boot();
    Me().Debt = -600000;
    Me().Money = 0;
    PlayerManager::GetInstance()->SavePlayerData();
    std::mt19937 rng(3);
    SpendHalfDay(rng); // broke: the mahjong parlour
    // Every advance comes to rest: the last one on the result screen, which waits for its button.
    for (int i = 0; i < 20 && !eng::Screens::root(ResultSceneController::SceneName); ++i) {
        std::string why;
        ASSERT_TRUE(driver.execute("advance", why)) << why;
    }
    EXPECT_EQ(EventModalController::eventPath,
              EventTextFile::GetTextPath(EventTextFile::GAMEOVER_STATE::GAMEOVER_DEBT));
    ASSERT_TRUE(eng::Screens::root(ResultSceneController::SceneName)) << out.str();
    bool scoreShown = false;
    for (const std::string& text : driver.screenTexts())
        scoreShown = scoreShown || text.find("[Result]") != std::string::npos;
    EXPECT_TRUE(scoreShown) << "the result screen shows its texts";
    EXPECT_FALSE(ConfirmEventManager::Instance) << "the game screen is closed";
}

} // namespace
