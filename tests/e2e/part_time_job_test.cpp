// A part-time job from end to end through the automation driver: the name entry after the title,
// the menu bar's Action button,
// the action menu, the choice window, the script, the pay dialog and the two half-days it costs.
#include "characters/player_manager.hpp"
#include "engine/io/prefs.hpp"
#include "support/driven_game.hpp"

#include <string>
#include <vector>

namespace {

class PartTimeJobTest : public kigyo::test::DrivenGameTest {
protected:
    void startGame() override {
        eng::Prefs::setInt("tutorial", 3);
        DrivenGameTest::startGame();
    }
    static void becomeUnemployed() {
        PlayerManager* p = PlayerManager::GetInstance();
        p->SetRole(0);
        p->SavePlayerData();
    }
};

TEST_F(PartTimeJobTest, OrdinaryJobPaysAndSpendsTheWholeDay) {
    becomeUnemployed();
    run({"idle", "tap スタート", "idle", "type 太郎", "tap 決定", "idle", "expect K井太郎でよろしいですか？",
         "tap はい", "idle", "expect チュートリアルから始めますか？", "tap いいえ", "idle"});
    EXPECT_EQ(PlayerManager::GetInstance()->Mystatus.Mydata.Name, "<noparse>K井太郎</noparse>");
    EXPECT_EQ(eng::Prefs::getInt("tutorial", -1), 3);
    ASSERT_EQ(date(), (std::vector<int>{0, 1, 0, 0, 0})) << "Tuesday morning";
    const int money = PlayerManager::GetInstance()->Mystatus.Mydata.Money;
    const int fatigue = PlayerManager::GetInstance()->Mystatus.Mydata.Physicalhelth;
    // A new player's Technique level is 1: (1/15 + 1) x 8000 x 0.001 = 8.53, taken to 9 thousand.
    ASSERT_EQ(PlayerManager::GetInstance()->Mystatus.Level[0], 1);

    run({"tap アクション", "tap バイト", "idle", "expect 忙しいバイト", "expect やっぱりやめておく",
         "tap 普通のバイト", "advance"});
    EXPECT_NE(out.str().find("> : 9,000円稼いだ！"), std::string::npos) << out.str();
    run({"idle"});

    EXPECT_EQ(date(), (std::vector<int>{0, 2, 0, 0, 0})) << "Wednesday morning: two half-days later";
    EXPECT_EQ(PlayerManager::GetInstance()->Mystatus.Mydata.Money, money + 9000);
    EXPECT_EQ(PlayerManager::GetInstance()->Mystatus.Mydata.Physicalhelth, fatigue + 6);
}

TEST_F(PartTimeJobTest, NeverMindSpendsNoTimeAndAfternoonHasNoWork) {
    becomeUnemployed();
    run({"idle", "tap スタート", "idle", "tap 決定", "idle", "tap はい", "idle", "tap いいえ", "idle",
         "tap アクション", "tap バイト", "idle", "tap やっぱりやめておく", "idle"});
    EXPECT_EQ(date(), (std::vector<int>{0, 1, 0, 0, 0}));

    // The morning spent resting at home, as a player would, brings the afternoon.
    run({"enter House", "idle", "tap 休憩する", "advance", "idle"});
    ASSERT_EQ(date(), (std::vector<int>{1, 1, 0, 0, 0})) << "Tuesday afternoon";
    const int money = PlayerManager::GetInstance()->Mystatus.Mydata.Money;
    run({"tap アクション", "tap バイト", "idle", "expect 仕事がないみたいだ...", "advance", "idle"});
    EXPECT_EQ(date(), (std::vector<int>{1, 1, 0, 0, 0})) << "no time passes in the afternoon";
    EXPECT_EQ(PlayerManager::GetInstance()->Mystatus.Mydata.Money, money);
}

} // namespace
