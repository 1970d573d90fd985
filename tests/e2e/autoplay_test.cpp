// The autoplayer plays the booted game through the terminal front end's entries alone.
#include "app/game_boot.hpp"
#include "autoplay/auto_player.hpp"
#include "characters/character_manager.hpp"
#include "characters/player_manager.hpp"
#include "engine/core/engine.hpp"
#include "engine/io/prefs.hpp"
#include "support/game_test.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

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

// A part-timer's morning from a prepared save: out of work, with its savings, a head for drink
// and two acquaintances, `liked` liking it at `liking` points and one who does not.
class PhoningPartTimerTest : public AutoplayTest {
protected:
    static constexpr const char* kLiked = "S本";

    void prepare(int liking, int sales) {
        eng::Prefs::setInt("tutorial", 3);
        PlayerManager* player = PlayerManager::GetInstance();
        player->Mystatus.Mydata.Role = 0;
        player->Mystatus.Mydata.Money = 400'000;
        player->Mystatus.Mydata.Ability[ToIndex(AbilityNumber::LiquorPower)] = 30;
        player->Mystatus.Mydata.Ability[ToIndex(AbilityNumber::Sales)] = sales;
        player->SavePlayerData();
        CharacterManager* roster = CharacterManager::GetInstance();
        for (const char* name : {"K部", kLiked})
            roster->CreateNewCharacter(name);
        roster->Find(kLiked)->UpdateAbility(AbilityNumber::Favorite, liking, false);
        roster->Save();
        PlayerManager::InitInstance();
        CharacterManager::InitInstance();
        GameBoot::Start();
    }
    void play(int halfDays) {
        autoplay::AutoPlayer player(*autoplay::FindStrategy("part-timer"), 1);
        player.transcript = &seen_;
        EXPECT_TRUE(player.Play(halfDays)) << player.Failure() << "\n" << player.Tail();
        timeline_ = player.timeline();
    }
    // How often `entry` was pressed.
    int presses(const std::string& entry) const {
        const std::string text = seen_.str(), pressed = "> " + entry + "\n";
        int n = 0;
        for (std::size_t at = text.find(pressed); at != std::string::npos; at = text.find(pressed, at + 1))
            ++n;
        return n;
    }

    std::ostringstream seen_;
    autoplay::Timeline timeline_;
};

TEST_F(PhoningPartTimerTest, AContactWhoLikesThePlayerEnoughIsInvitedByPhoneAndTheCompanyFounded) {
    prepare(165, 30);
    play(6);
    EXPECT_EQ(presses("社員に誘う"), 1) << seen_.str();
    EXPECT_NE(seen_.str().find("S本さんが社員になった！"), std::string::npos);
    EXPECT_NE(CharacterManager::GetInstance()->Find(kLiked)->Mydata.Role, 0);
    EXPECT_TRUE(timeline_.Founded()) << "founded with the first member";
}

TEST_F(PhoningPartTimerTest, AContactWhoSaidNoIsTakenForDrinksUntilTheyLikeThePlayerMore) {
    // Liking level 6 (21 points), where a contact valuing sales at level 5 asks a player with no
    // sales for 16: every invitation fails, and each evening adds 2 points, level 7 at 31.
    prepare(21, 0);
    play(12);
    EXPECT_EQ(presses("社員に誘う"), 1) << seen_.str();
    EXPECT_GE(presses("飲みに誘う"), 3) << seen_.str();
    EXPECT_NE(seen_.str().find("名前:S本"), std::string::npos) << "the one who likes the player is called";
    EXPECT_EQ(CharacterManager::GetInstance()->Find(kLiked)->Mydata.Role, 0);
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
