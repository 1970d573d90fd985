// A game killed while the pay day's message is up: started again, the pay day is played again
// from the start, and repays and pays exactly once.
#include "dialogue/dialog_box_controller.hpp"
#include "engine/core/statics.hpp"
#include "support/fresh_game.hpp"
#include "turn_test_fixture.hpp"

namespace {

class PayDayRestartTest : public kigyo::test::TurnGameTest {
protected:
    // Taps pages and takes first answers until the pay day's income message is up.
    bool UntilIncomeMessage() {
        for (int i = 0; i < 600; ++i) {
            if (DialogBoxController::Current() &&
                DialogBoxController::dialogText.find("利益") != std::string::npos)
                return true;
            if (auto page = driver.currentPage())
                page->tap();
            else if (ButtonModalController::Current())
                Run("tap はい");
            driver.stepFrames(5);
        }
        return false;
    }
};

TEST_F(PayDayRestartTest, AKillDuringThePayDayMessageReplaysThePayDayOnce) {
    Boot(Date(1, 4, 3)); // Friday afternoon, the last week of the first month
    Me().Money = 100000;
    Me().Debt = -50000;
    PlayerManager::GetInstance()->SavePlayerData();
    Run("enter Casino");
    ASSERT_TRUE(UntilIncomeMessage());
    const std::string message = DialogBoxController::dialogText;
    const int money = Me().Money;
    EXPECT_EQ(Me().Debt, -50000) << "nothing of the pay day is stored before it has been shown";

    // Killed: the process is gone, the files stay.
    kigyo::test::restartOnTheSameData();
    GameBoot::Start();
    Run("idle");
    Run("tap スタート");
    Run("idle");
    EXPECT_EQ(EventModalController::eventPath,
              EventTextFile::GetTextPath(EventTextFile::WORKING_STATE::PAYDAY));
    EXPECT_EQ(Me().Money, money);
    EXPECT_EQ(Me().Debt, -50000);
    ASSERT_TRUE(UntilIncomeMessage()) << "the message comes again";
    EXPECT_EQ(DialogBoxController::dialogText, message);
    // Messages closed, until the fade stores the pay day.
    for (int i = 0; i < 600 && Me().Debt != 0; ++i) {
        if (auto page = driver.currentPage()) page->tap();
        driver.stepFrames(1);
    }
    // "88,000円の\n利益を得た！": the income, of which the whole debt was repaid.
    std::string digits;
    for (char c : message.substr(0, message.find("円")))
        if (c != ',') digits += c;
    EXPECT_EQ(Me().Debt, 0);
    EXPECT_EQ(Me().Money, money + std::stoi(digits) - 50000) << message;
}

} // namespace
