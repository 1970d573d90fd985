// A first install played through the tutorial with the automation driver: the morning talk,
// the city hall's topics one by one, the bar, and the town handed over to the player.
#include "engine/io/prefs.hpp"
#include "events/confirm_event_manager.hpp"
#include "field/field_manager.hpp"
#include "menus/menu_button_controller.hpp"
#include "support/driven_game.hpp"

#include <string>
#include <vector>

namespace {

using TutorialPlayTest = kigyo::test::DrivenGameTest;

TEST_F(TutorialPlayTest, AFirstInstallWalksFromTheMorningToTheBarAndGetsTheTown) {
    ASSERT_EQ(eng::Prefs::getInt("tutorial", 0), 0);
    run({"idle", "tap スタート", "idle", "tap 決定", "idle", "tap はい", "idle", "expect ある朝。", "advance",
         "idle"});
    EXPECT_EQ(eng::Prefs::getInt("tutorial", -1), 1);
    EXPECT_TRUE(fails("expect ホーム")) << "the menu bar stays hidden";
    EXPECT_TRUE(fails("enter Bar")) << "the bar opens only after the city hall";

    run({"enter GovernmentOffice", "advance"});
    const std::vector<std::string> topics{"起業について", "起業のメリット", "起業のデメリット", "起業の目安"};
    for (const std::string& topic : topics) {
        EXPECT_TRUE(fails("expect 他に聞くことはない")) << "not offered before " << topic;
        run({"tap " + topic, "advance"});
    }
    run({"tap 他に聞くことはない", "advance", "idle"});
    EXPECT_EQ(eng::Prefs::getInt("tutorial", -1), 2);
    EXPECT_EQ(date(), (std::vector<int>{1, 0, 0, 0, 0})) << "the visit took the morning";
    EXPECT_TRUE(fails("enter GovernmentOffice")) << "the city hall's visit is over";
    EXPECT_TRUE(fails("expect ホーム"));

    run({"enter Bar", "advance", "idle"});
    EXPECT_EQ(eng::Prefs::getInt("tutorial", -1), 3);
    ASSERT_NE(ConfirmEventManager::Instance, nullptr);
    EXPECT_TRUE(ConfirmEventManager::Instance->PlayerTurn) << "the turn checks handed over a half-day";
    EXPECT_FALSE(MenuButtonController::EventModalFlg);
    run({"expect ホーム", "enter Company", "idle", "expect まだ中には\n入れないようだ・・・。"});
    // The town is the player's: the bar now greets as a bar.
    run({"advance", "enter Bar", "idle", "expect 居酒屋に入る"});
}

} // namespace
