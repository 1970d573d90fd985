// The home and the shop from end to end through the automation driver: resting and studying
// each take one half-day, a medicine bought at the shop is used at home, returns are allowed
// only within the half-day of the purchase, and the status view repays the debt.
#include "characters/player_manager.hpp"
#include "items/item_manager.hpp"
#include "support/driven_game.hpp"

#include <string>
#include <vector>

namespace {

class HomeShopTest : public kigyo::test::DrivenGameTest {
protected:
    void SetUp() override {
        DrivenGameTest::SetUp();
        playToTheTownWithoutAJob();
        ASSERT_EQ(date(), (std::vector<int>{0, 1, 0, 0, 0})) << "Tuesday morning\n" << out.str();
    }
    static CharacterData& me() { return PlayerManager::GetInstance()->Mystatus.Mydata; }
    static int held(ItemName::DISPOSABLE_STATE state) {
        return ItemManager::Instance->ItemData.GetItemNum(ItemName(state));
    }
    bool printed(const std::string& text) const { return out.str().find(text) != std::string::npos; }
};

TEST_F(HomeShopTest, RestTakesOneHalfDayAndStudyIsOnlyOfferedInTheAfternoon) {
    me().Physicalhelth = 3;
    me().Mentalhelth = 10;
    ASSERT_TRUE(
        run({"enter House", "idle", "expect アイテムを使用する", "expect 休憩する", "expect 家から出る"}));
    EXPECT_TRUE(fails("expect 勉強する")) << "no study in the morning";
    ASSERT_TRUE(run({"tap 休憩する", "advance", "idle"}));
    EXPECT_EQ(date(), (std::vector<int>{1, 1, 0, 0, 0})) << "one half-day";
    EXPECT_EQ(me().Physicalhelth, 0) << "3 - 5 stops at 0";
    EXPECT_EQ(me().Mentalhelth, 8);

    ASSERT_TRUE(run({"enter House", "idle", "expect 勉強する", "tap 家から出る", "advance", "idle"}));
    EXPECT_EQ(date(), (std::vector<int>{1, 1, 0, 0, 0})) << "leaving takes no time";
}

TEST_F(HomeShopTest, AllNightStudyRaisesTheAbilityToItsLimitAndTakesOneHalfDay) {
    run({"enter House", "idle", "tap 休憩する", "advance", "idle"});
    ASSERT_EQ(date(), (std::vector<int>{1, 1, 0, 0, 0}));
    me().Ability[0] = 164; // Technique
    me().Ability[2] = 165; // Sales: nothing left to learn
    me().Physicalhelth = 10;
    ASSERT_TRUE(run({"enter House", "idle", "tap 勉強する", "advance", "expect 技術力", "expect 統率力"}));
    EXPECT_TRUE(fails("expect 営業力")) << "an ability at 165 is not offered";
    ASSERT_TRUE(run({"tap 技術力", "advance", "tap 徹夜する", "advance", "idle"}));
    EXPECT_TRUE(printed("> : 技術力がより上昇した！")) << out.str();
    EXPECT_EQ(date(), (std::vector<int>{0, 2, 0, 0, 0})) << "Wednesday morning: one half-day";
    EXPECT_EQ(me().Ability[0], 165);
    EXPECT_EQ(me().Physicalhelth, 40);
}

TEST_F(HomeShopTest, MedicineBoughtAtTheShopIsUsedAtHomeWithoutTime) {
    me().Physicalhelth = 40;
    const int money = me().Money;
    ASSERT_TRUE(run({"enter Shop", "advance", "tap アイテムを買う", "idle", "expect 所持数：0個",
                     "tap ツカレイエール", "advance", "expect 所持数：1個", "tap 閉じる", "idle",
                     "tap 外へ出る", "advance", "idle"}));
    EXPECT_TRUE(printed("> : ツカレイエールを購入した！")) << out.str();
    EXPECT_EQ(me().Money, money - 5000);
    EXPECT_EQ(held(ItemName::DISPOSABLE_STATE::Physical), 1);

    ASSERT_TRUE(run({"enter House", "idle", "tap アイテムを使用する", "idle", "expect 残り：1個",
                     "tap ツカレイエール", "advance"}));
    EXPECT_TRUE(printed("> : 疲労が回復した！\\n40 → 10")) << out.str();
    // The last one used: the screen closes and the home asks again.
    ASSERT_TRUE(run({"idle", "expect 休憩する", "tap 家から出る", "advance", "idle"}));
    EXPECT_EQ(me().Physicalhelth, 10);
    EXPECT_EQ(held(ItemName::DISPOSABLE_STATE::Physical), 0);
    EXPECT_EQ(date(), (std::vector<int>{0, 1, 0, 0, 0})) << "no time passed";
}

TEST_F(HomeShopTest, TheHomeEnteredFromTheBuildingListAsksAgainAfterTheItemScreen) {
    // Nothing to use: the message closes the item screen and the home menu must come back,
    // though the list's home stands on no building of the map.
    ASSERT_TRUE(run({"tap 建物", "tap 自宅", "idle", "tap アイテムを使用する", "idle",
                     "expect 使用できるアイテムを\n所持していません！", "advance", "idle", "expect 休憩する",
                     "tap 家から出る", "advance", "idle"}));
    EXPECT_EQ(date(), (std::vector<int>{0, 1, 0, 0, 0}));
}

TEST_F(HomeShopTest, ReturnsAreTakenInTheSameHalfDayOnly) {
    const int money = me().Money;
    ASSERT_TRUE(
        run({"enter Shop", "advance", "tap アイテムを買う", "idle", "tap タチナオレール", "idle",
             "tap タチナオレール", "advance", "tap タチナオレール", "advance", "tap 閉じる", "idle"}));
    EXPECT_EQ(held(ItemName::DISPOSABLE_STATE::Mental), 2);
    ASSERT_TRUE(run({"tap アイテムを返品する", "idle", "expect 購入数：2個", "tap タチナオレール", "advance",
                     "expect 購入数：1個", "tap 閉じる", "idle", "tap 外へ出る", "advance", "idle"}));
    EXPECT_EQ(me().Money, money - 8000);
    EXPECT_EQ(held(ItemName::DISPOSABLE_STATE::Mental), 1);

    // Half a day later the other one is the player's for good.
    ASSERT_TRUE(run({"enter House", "idle", "tap 休憩する", "advance", "idle", "enter Shop", "advance",
                     "tap アイテムを返品する", "idle", "expect 本日購入したアイテムは\nありません！",
                     "advance", "idle", "expect 外へ出る"}));
    EXPECT_EQ(held(ItemName::DISPOSABLE_STATE::Mental), 1);
    EXPECT_EQ(me().Money, money - 8000);
}

TEST_F(HomeShopTest, StatusViewShowsLevelsAndRepaysTheWholeDebt) {
    me().Money = 150000;
    me().Debt = -120000;
    ASSERT_TRUE(run({"tap アクション", "tap ステータス", "idle", "expect K井のステータス",
                     "expect -120,000円", "expect 150,000円", "expect 無職", "tap 借金を返済する", "idle",
                     "expect 借金を全額返済しますか？", "tap はい", "advance", "idle"}));
    EXPECT_TRUE(printed("> : -120,000円の\\n借金を全て返済しました！")) << out.str();
    EXPECT_EQ(me().Money, 30000);
    EXPECT_EQ(me().Debt, 0);
    EXPECT_TRUE(run({"expect 30,000円"}));
    EXPECT_TRUE(fails("tap 借金を返済する")) << "no debt, no button";
}

} // namespace
