// The autoplayer plays the booted game through the terminal front end's entries alone.
#include "app/game_boot.hpp"
#include "autoplay/auto_player.hpp"
#include "characters/player_manager.hpp"
#include "engine/core/engine.hpp"
#include "engine/io/prefs.hpp"
#include "support/game_test.hpp"

#include <gtest/gtest.h>

namespace {

class AutoplayTest : public kigyo::test::GameTest {
protected:
    // As the autoplayer plays; every strategy's play without getting stuck is the soak's.
    void SetUp() override {
        GameTest::SetUp();
        eng::Engine::current().setFast(true);
    }
};

TEST_F(AutoplayTest, TheBarRouteHiresAndFoundsInTheFirstHalfYear) {
    GameBoot::Start();
    autoplay::AutoPlayer player(*autoplay::FindStrategy("employee-bar"), 1);
    ASSERT_TRUE(player.Play(6 * 40)) << player.Failure() << "\n" << player.Tail();
    EXPECT_TRUE(player.timeline().Hired()) << player.Tail();
    EXPECT_TRUE(player.timeline().Founded()) << player.Tail();
    // What the timeline read off the screen is what happened.
    EXPECT_EQ(PlayerManager::GetInstance()->Mystatus.Mydata.Role, 2) << "the player is the president";
    const eng::Json report = player.Report();
    EXPECT_EQ(report["strategy"], "employee-bar");
    EXPECT_TRUE(report["failure"].is_null());
    EXPECT_EQ(report["timeline"][0]["kind"], "first-hire");
}

TEST_F(AutoplayTest, PressesThatSpendNoTimeAreReportedWithTheTranscript) {
    // A player who only opens and closes the settings never moves the calendar.
    const autoplay::Strategy dawdler{"dawdler",
                                     {{"次へ", {}, autoplay::When::Always, 0, 0},
                                      {"スタート", {}, autoplay::When::Always, 0, 0},
                                      {"決定", {}, autoplay::When::Always, 0, 0},
                                      {"はい", "よろしいですか", autoplay::When::Always, 0, 0},
                                      {"いいえ", "チュートリアル", autoplay::When::Always, 0, 0},
                                      {"設定", {}, autoplay::When::Always, 0, 0},
                                      {"閉じる", {}, autoplay::When::Always, 0, 0}},
                                     false,
                                     40};
    eng::Prefs::setInt("tutorial", 3); // the town is open from the start
    GameBoot::Start();
    autoplay::AutoPlayer player(dawdler, 1);
    EXPECT_FALSE(player.Play(1000));
    EXPECT_EQ(player.Failure(), "no press spent time in 40 presses");
    EXPECT_NE(player.Tail().find("> 設定"), std::string::npos) << player.Tail();
    EXPECT_EQ(player.Report()["failure"]["why"], player.Failure());
}

} // namespace
