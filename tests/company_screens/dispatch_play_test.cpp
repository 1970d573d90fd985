// Dispatching staff from the employee screen, and the income it brings on the next pay day.
#include "company/dispatch_manager.hpp"
#include "company_screens/company_game.hpp"
#include "engine/ui/screens.hpp"
#include "persistence/money_utility.hpp"
#include "support/day_dates.hpp"

#include <gtest/gtest.h>

namespace {

using kigyo::test::CompanyGameTest;

class DispatchPlayTest : public CompanyGameTest {
protected:
    std::vector<CharacterData> members() const override {
        return {member("A田", 1), member("B田", 1), member("C田", 1), member("D田", 1, "non", 3)};
    }
    // The last Friday morning of the first month: the next Monday is pay day.
    std::optional<DayDate> startDate() const override { return kigyo::test::dayDate(0, 4, 3, 0, 0); }
    void preparePlayer(PlayerManager& p) const override {
        // T社 (condition 7) is open; Sales 5 + Technique 5 leads it by 3: eight staff.
        p.DispatchRank = "One";
        p.Mystatus.Mydata.Ability[std::size_t(ToIndex(AbilityNumber::Sales))] = 14;
        p.Mystatus.Mydata.Ability[std::size_t(ToIndex(AbilityNumber::Technique))] = 14;
        p.Mystatus.SetLevel(true);
    }
    static std::string work(const char* name) { return find(name)->Mydata.BusinessName; }
};

TEST_F(DispatchPlayTest, ThreeDispatchedEmployeesEarnTheirPricesOnPayDay) {
    ASSERT_TRUE(run({"tap-object Member", "idle", "tap 派遣", "idle", "expect 0/8人"}));
    ASSERT_TRUE(run({"tap T社", "idle", "expect 0人選択中 最大人数：8"}));
    // D田 (Sales 2 + Technique 2) does not qualify and cannot be pressed.
    EXPECT_TRUE(fails("tap 名前:D田"));
    ASSERT_TRUE(run({"tap 派遣する", "advance"}));
    EXPECT_TRUE(printed("社員が選択されて\\nいません！"));
    ASSERT_TRUE(run({"tap 名前:A田", "tap 名前:B田", "tap 名前:C田", "expect 3人選択中", "tap 派遣する",
                     "idle", "expect 選択した社員たちを", "tap はい", "advance", "idle"}));
    EXPECT_TRUE(printed("選択した社員たちを\\n派遣させました。"));
    for (const char* name : {"A田", "B田", "C田"})
        EXPECT_EQ(work(name), "T社") << name;
    EXPECT_EQ(work("D田"), "");
    EXPECT_EQ(date(), (std::vector<int>{1, 4, 3, 0, 0})) << "Friday afternoon";

    // The list shows where they work and what they earn.
    ASSERT_TRUE(run({"tap-object Member", "idle", "tap 表示切替", "tap 表示切替", "tap 表示切替",
                     "expect 派遣先:T社", "expect 300000円", "tap-object Member", "idle"}));

    // Half a day at home brings Monday, the first of the month: three prices of 100 × 3000 less
    // D田's pay, plus 5 × 5 × 1000 for the president's Technique, less living costs.
    const int income = 3 * 100 * 3000 - find("D田")->GetCharacterPay() + 25'000 - 70'000;
    const int money = me().Money;
    ASSERT_TRUE(run({"enter House", "idle", "tap 休憩する", "advance"}));
    EXPECT_TRUE(printed(MoneyUtility::SplitMoney(income) + "円の\\n利益を得た！")) << out.str();
    EXPECT_EQ(date()[1], 0) << "Monday";
    EXPECT_EQ(date()[3], 1) << "of the second month";
    EXPECT_GE(me().Money, money + income - 1'000'000) << "expenses may follow, the income came in";
}

TEST_F(DispatchPlayTest, DeselectingOneAsksToBringItBack) {
    for (const char* name : {"A田", "B田"})
        find(name)->Mydata.BusinessName = "T社";
    ASSERT_TRUE(run({"tap-object Member", "idle", "tap 派遣", "idle", "tap T社", "idle", "expect 2人選択中",
                     "tap 名前:B田", "tap 派遣する", "idle", "expect 選択した社員を",
                     "expect 派遣から戻しますか？", "tap はい", "advance", "idle"}));
    EXPECT_EQ(work("A田"), "T社");
    EXPECT_EQ(work("B田"), "");
}

} // namespace

namespace {

class MoneyClearPlayTest : public DispatchPlayTest {
protected:
    int money() const override { return 49'500'000; }
};

TEST_F(MoneyClearPlayTest, StaffAtAPartnerCarryTheCompanyToTheMoneyClear) {
    ASSERT_TRUE(run({"tap-object Member", "idle", "tap 派遣", "idle", "tap T社", "idle", "tap 名前:A田",
                     "tap 名前:B田", "tap 名前:C田", "tap 派遣する", "idle", "tap はい", "advance", "idle"}));
    // Rest at home, half a day at a time, answering what the weeks ask, until the game ends.
    const auto ended = [] { return eng::Screens::isLoaded("Result"); };
    for (int i = 0; i < 24 && !ended(); ++i) {
        ASSERT_TRUE(run({"enter House", "idle", "tap 休憩する"}));
        std::string why;
        // The ending's script leads to the score screen, where advancing has nothing to wait for.
        const bool waited = driver.execute("advance", why);
        if (ended()) break;
        ASSERT_TRUE(waited) << why << "\n" << out.str();
        for (int j = 0; j < 4 && driver.execute("tap はい", why); ++j)
            ASSERT_TRUE(run({"advance"}));
        ASSERT_TRUE(run({"idle"}));
    }
    ASSERT_TRUE(eng::Screens::isLoaded("Result")) << out.str();
    EXPECT_TRUE(printed("利益を得た！")) << "a pay day came on the way";
    EXPECT_GE(PlayerManager::GetInstance()->clearPoint, 600000) << "the money clear's points";
}

} // namespace
