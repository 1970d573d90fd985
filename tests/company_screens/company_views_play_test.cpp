// The organisation chart and the company information screen, opened from the company menu.
#include "company_screens/company_game.hpp"
#include "engine/base/log.hpp"

#include <gtest/gtest.h>

namespace {

class CompanyViewsPlayTest : public kigyo::test::CompanyGameTest {
protected:
    // E1 stands before its boss M1 and E2 after it, so the chart can't lean on roster order to
    // gather reports. L1 leads nobody and E3 has no boss, which gives rows at the top level of
    // both kinds.
    std::vector<CharacterData> members() const override {
        return {member("E1", 1, "M1"), member("M1", 3), member("E2", 1, "M1"), member("L1", 2),
                member("E3", 1)};
    }
};

TEST_F(CompanyViewsPlayTest, TheChartOpensCollapsedAndTheMarkShowsTheReports) {
    ASSERT_TRUE(companyMenu("組織図"));
    ASSERT_TRUE(run({"idle", "expect M1:マネージャー", "expect L1:リーダー", "expect E3"}));
    EXPECT_TRUE(fails("expect E1")) << "reports start hidden";
    // M1 is the one member with reports, so there is a single mark to tap. The two spaces before a
    // name are the indent of a report, and the mark turns to ∨ once the row is open.
    ASSERT_TRUE(run({"tap ＞", "expect   E2", "expect   E1", "expect ∨"}));
    // A name shows the member read-only.
    ASSERT_TRUE(run({"tap E1", "expect 上司", "expect M1", "expect 社員", "tap 戻る"}));
    ASSERT_TRUE(run({"tap ∨", "tap 閉じる", "idle"}));
    EXPECT_TRUE(fails("expect L1:リーダー"));
}

TEST_F(CompanyViewsPlayTest, CompanyInformationCountsTheRolesAndNamesThePartners) {
    ASSERT_TRUE(companyMenu("会社情報"));
    // The five are E1, E2, E3, M1 and L1; a role nobody holds gets no line at all.
    ASSERT_TRUE(run({"idle", "expect 全社員数:5人", "expect マネージャー:1人", "expect リーダー:1人"}));
    EXPECT_TRUE(fails("expect 事業部長:")) << "no division head";
    ASSERT_TRUE(run({"tap 閉じる", "idle"}));
    EXPECT_TRUE(fails("expect 全社員数"));
}

} // namespace

namespace {

class DamagedRosterTest : public kigyo::test::CompanyGameTest {
protected:
    // Each broken relation is of another kind: A田 and B田 are each other's boss, C田 is their own,
    // and D田 names somebody who is not on the roster.
    std::vector<CharacterData> members() const override {
        CharacterData away = member("W田", 1);
        away.BusinessName = "E社"; // a partner the company has not reached
        return {member("A田", 2, "B田"), member("B田", 2, "A田"), member("C田", 1, "C田"),
                member("D田", 1, "誰か"), away};
    }
};

TEST_F(DamagedRosterTest, BrokenRelationsAreRepairedWhenTheGameLoadsAndTheChartListsEveryone) {
    // The fixture saves this roster before the game boots, so the repaired values seen here come
    // from loading it. "non" is the stored form of having no boss.
    for (const char* name : {"A田", "B田", "C田", "D田"})
        EXPECT_EQ(find(name)->Mydata.Boss, "non") << name;
    EXPECT_EQ(find("W田")->Mydata.BusinessName, "");
    EXPECT_TRUE(eng::Log::contains("boss cleared", eng::LogLevel::Warning));
    ASSERT_TRUE(companyMenu("組織図"));
    ASSERT_TRUE(run(
        {"idle", "expect A田:リーダー", "expect B田:リーダー", "expect C田", "expect D田", "expect W田"}));
}

} // namespace
