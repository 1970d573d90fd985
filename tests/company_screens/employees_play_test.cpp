// The employee screen from the menu bar's 社員, played as the player would: the views, the
// organisation through the character panel, search, dismissal and dispatch.
#include "company/dispatch_manager.hpp"
#include "company/list_button.hpp"
#include "company_screens/company_game.hpp"
#include "company_screens/employees_list.hpp"
#include "company_screens/view_employee_controller.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/widgets/input_field.hpp"
#include "persistence/money_utility.hpp"

#include <gtest/gtest.h>

namespace {

using kigyo::test::CompanyGameTest;

class EmployeesPlayTest : public CompanyGameTest {
protected:
    std::vector<CharacterData> members() const override {
        // Level 6 everywhere (30 points): may lead, with room for three reports.
        return {member("A田", 1), member("B田", 1), member("C田", 1, "non", 60)};
    }
    // Call this with the screen closed and all three members still there: the same tap closes an
    // open screen, and the count is part of what is expected.
    bool openList() { return run({"tap-object Member", "idle", "expect 社員人数  :  3 / "}); }
    std::string boss(const char* name) { return find(name)->Mydata.Boss; }
};

TEST_F(EmployeesPlayTest, TheViewButtonCyclesFiveViewsStartingAtTheSecond) {
    ASSERT_TRUE(openList());
    // Five taps go once round: abilities, dissatisfaction, boss, workplace, join date and
    // abilities again. The 30 points of a member show as level 6.
    ASSERT_TRUE(run({"expect 名前:A田", "expect 技術力:6", "tap 表示切替", "expect 不満度:0"}));
    ASSERT_TRUE(run({"tap 表示切替", "expect 上司:なし", "tap 表示切替", "expect 派遣先:本社待機",
                     "tap 表示切替", "expect 1年目1月", "tap 表示切替", "expect 技術力:"}));
    ASSERT_TRUE(run({"tap-object Member", "idle"}));
    EXPECT_TRUE(fails("expect 社員人数")) << "a second tap closes the screen";
}

TEST_F(EmployeesPlayTest, PromotingGivingReportsAndDemotingReleasesThem) {
    ASSERT_TRUE(openList());
    ASSERT_TRUE(run({"tap 名前:A田", "choose RoleChoice リーダー", "tap 反映する", "advance"}));
    EXPECT_TRUE(printed("設定を反映しました。"));
    EXPECT_EQ(find("A田")->Mydata.Role, 2);
    // The panel stays open after 反映する, so every round first goes back to the list; the first round
    // leaves A田's own panel that way.
    for (const char* report : {"B田", "C田"})
        ASSERT_TRUE(run({"tap 戻る", std::string("tap 名前:") + report, "choose BossChoice A田",
                         "tap 反映する", "advance"}))
            << report;
    EXPECT_EQ(boss("B田"), "A田");
    EXPECT_EQ(boss("C田"), "A田");

    // The chart shows the leader with the two reports under it.
    ASSERT_TRUE(run({"tap 戻る", "tap-object Infomation", "idle", "tap 組織図", "idle", "expect A田:リーダー",
                     "tap ＞", "expect   C田", "expect   B田"}));

    ASSERT_TRUE(run(
        {"tap-object Member", "idle", "tap 名前:A田", "choose RoleChoice 社員", "tap 反映する", "advance"}));
    EXPECT_EQ(find("A田")->Mydata.Role, 1);
    EXPECT_EQ(boss("B田"), "non") << "a demoted boss's reports are released";
    EXPECT_EQ(boss("C田"), "non");
    // Loading the roster anew discards what is in memory, so the role read next can only come from
    // the save.
    CharacterManager::InitInstance();
    EXPECT_EQ(find("A田")->Mydata.Role, 1) << "saved";
}

TEST_F(EmployeesPlayTest, SearchingByRangeAndRole) {
    // The role is set before the list opens, so that the buttons are built from a leader.
    find("A田")->Mydata.Role = 2; // a leader
    ASSERT_TRUE(openList());
    // The repair runs when a field loses focus, not while typing; the tap on SearchName is there
    // to leave TechniqueHigh.
    ASSERT_TRUE(run({"tap 検索", "tap-object TechniqueLow", "type 7", "tap-object TechniqueHigh", "type 20",
                     "tap-object SearchName"}));
    EXPECT_EQ(eng::World::find("TechniqueHigh")->getComponent<eng::InputField>()->text(), "15")
        << "20 is repaired when the field is left";
    // The range is now 7..15 and both conditions must hold. C田 with 60 points passes, B田 fails on
    // level 6, and A田 fails on both.
    ASSERT_TRUE(run({"choose SearchRole 社員", "tap 検索する"}));
    EXPECT_TRUE(run({"expect 名前:C田"}));
    EXPECT_TRUE(fails("expect 名前:A田")) << "a leader";
    EXPECT_TRUE(fails("expect 名前:B田")) << "technique 6";
    // クリア empties the range but keeps the chosen role: A田 shows up although level 6 lies below the
    // earlier 7, while C田 is still kept out for not being a leader.
    ASSERT_TRUE(run({"tap 検索", "choose SearchRole リーダー", "tap クリア", "tap 検索する"}));
    EXPECT_TRUE(run({"expect 名前:A田"}));
    EXPECT_TRUE(fails("expect 名前:C田"));
}

TEST_F(EmployeesPlayTest, DismissingFromThePanelTakesTheMemberAndHalfADay) {
    ASSERT_TRUE(openList());
    // One tap on 解雇する is not enough; the dismissal goes through on the second, after the text in
    // between has been read.
    ASSERT_TRUE(run({"tap 名前:B田", "tap 解雇する", "advance", "tap 解雇する", "advance", "idle"}));
    EXPECT_EQ(find("B田"), nullptr);
    EXPECT_EQ(find("A田")->Mydata.Dissatisfaction, 5) << "everyone left is unsettled";
    // The game began on Tuesday morning, {0, 1, 0, 0, 0}; the first number going to 1 makes it
    // Tuesday afternoon.
    EXPECT_EQ(date(), (std::vector<int>{1, 1, 0, 0, 0}));
    ASSERT_TRUE(run({"tap-object Member", "idle", "expect 社員人数  :  2 / "}));
    EXPECT_TRUE(fails("expect 名前:B田"));
}

TEST_F(EmployeesPlayTest, SortingByNameDownwardsAndBack) {
    ASSERT_TRUE(openList());
    // Reads the names from the list's own buttons in their current order, afresh on every call, so
    // it can be asked again after each sort.
    const auto order = [] {
        std::vector<std::string> names;
        for (const auto& b : eng::World::findComponent<EmployeesList>()->buttons)
            names.push_back(b.get()->Status.Mydata.Name);
        return names;
    };
    ASSERT_TRUE(run({"tap 降順", "tap 名前"}));
    EXPECT_EQ(order(), (std::vector<std::string>{"C田", "B田", "A田"}));
    // Sorting starts from the order on show, not from the roster. The list stands at C田, B田, A田;
    // A田 and B田 tie on technique, so B田 stays ahead of A田 and C田 moves to the end.
    ASSERT_TRUE(run({"tap 昇順", "tap 技術"}));
    EXPECT_EQ(order(), (std::vector<std::string>{"B田", "A田", "C田"})) << "ties keep their order";
    ASSERT_TRUE(run({"tap 番号"}));
    EXPECT_EQ(order(), (std::vector<std::string>{"A田", "B田", "C田"})) << "back in roster order";
}

TEST_F(EmployeesPlayTest, AnItemForAMemberWithNothingToGiveSaysSoAndTheListComesBack) {
    ASSERT_TRUE(openList());
    ASSERT_TRUE(
        run({"tap 名前:A田", "tap アイテム使用", "idle", "expect 所持していません", "advance", "idle"}));
    ASSERT_TRUE(run({"expect 社員人数"})) << "the employee screen is shown again";
}

// The limit itself is still allowed: 5 of 5 stays plain, and the colour starts at 6, wrapping the
// count alone and not the limit.
TEST(ViewEmployeeController, TheCountIsRedAboveTheLimit) {
    EXPECT_EQ(ViewEmployeeController::EmployeeCountText(3, 5), "社員人数  :  3 / 5人");
    EXPECT_EQ(ViewEmployeeController::EmployeeCountText(5, 5), "社員人数  :  5 / 5人");
    EXPECT_EQ(ViewEmployeeController::EmployeeCountText(6, 5), "社員人数  :  <color=#FF0000>6</color> / 5人");
}

class SalariedEmployeesTest : public EmployeesPlayTest {
protected:
    // The role has to change after the base has run, because the base sets role 2 itself before it
    // boots the game and would overwrite an earlier value.
    void startGame() override {
        EmployeesPlayTest::startGame();
        PlayerManager::GetInstance()->SetRole(1);
    }
};

TEST_F(SalariedEmployeesTest, ThePanelOffersNeitherDismissalNorItems) {
    ASSERT_TRUE(openList());
    ASSERT_TRUE(run({"tap 名前:A田", "expect 反映する"}));
    // The panel is known to be open from the 反映する above, so a failing tap here means the button is
    // absent or can't be pressed, not that the panel is missing.
    EXPECT_TRUE(fails("tap 解雇する"));
    EXPECT_TRUE(fails("tap アイテム使用"));
}

} // namespace
