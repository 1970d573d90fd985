// Recruitment from the company menu, played as the player would: the pre-checks, the first
// intake of the three fixed people, the fee and the pays set aside, and the time it takes.
#include "company_screens/company_game.hpp"
#include "company_screens/employee_ricruit.hpp"
#include "frame/prefs_utility.hpp"
#include "persistence/money_utility.hpp"
#include "support/fresh_game.hpp"

#include <gtest/gtest.h>

#include <set>

namespace {

// Keeps the fixture's defaults: one member, A田, and 5,000,000 yen, which covers the fee and the
// pays to be set aside.
class RecruitmentPlayTest : public kigyo::test::CompanyGameTest {};

// The call goes through the menu, the introduction and the question before anyone joins. Money is
// noted first, so that the fee and the pays can be checked as one difference at the end.
TEST_F(RecruitmentPlayTest, TheFirstCallBringsTheThreeFixedPeopleAndSetsTheirPayAside) {
    const int money = me().Money;
    ASSERT_TRUE(companyMenu("社員募集"));
    ASSERT_TRUE(run({"advance", "expect 募集する", "tap 募集する", "advance", "idle"}));
    for (const char* name : {"K部", "N塚", "S本"}) {
        EXPECT_TRUE(printed(std::string(name) + "が\\n社員になりました！")) << name;
        const CharacterStatus* c = find(name);
        // Stops the test when somebody is missing, since the lines below read through the pointer.
        ASSERT_NE(c, nullptr) << name;
        EXPECT_EQ(c->Mydata.Role, 1) << name;
        EXPECT_FALSE(c->Mydata.Daydata.empty()) << name << " has a join date";
    }
    // The pays are summed from the people who really joined rather than written as a number, so
    // the test holds when their abilities or the pay formula change.
    int pays = 0;
    for (const char* name : {"K部", "N塚", "S本"})
        pays += find(name)->GetCharacterPay();
    EXPECT_TRUE(printed("社員募集の必要経費として\\n500,000円分を支払った。"));
    EXPECT_TRUE(printed("社員の給料として合計\\n" + MoneyUtility::SplitMoney(pays) + "円別途確保した。"));
    EXPECT_EQ(me().Money, money - 500'000 - pays);
    // The fallback of -1 can't be mistaken for a stored count, so 1 proves that the call was
    // recorded.
    EXPECT_EQ(PrefsUtility::GetInt(EmployeeRicruit::RicruitKey, -1), 1);
    // Begun on Tuesday morning: the call fills the day, the next free half-day is Wednesday morning.
    EXPECT_EQ(date(), (std::vector<int>{0, 2, 0, 0, 0}));
}

TEST_F(RecruitmentPlayTest, LeavingItAtTheQuestionCostsNothing) {
    const int money = me().Money;
    ASSERT_TRUE(companyMenu("社員募集"));
    ASSERT_TRUE(run({"advance", "tap やめておく", "idle"}));
    EXPECT_EQ(me().Money, money);
    EXPECT_EQ(find("K部"), nullptr);
    // Still Tuesday morning: opening the menu entry and declining takes no time.
    EXPECT_EQ(date(), (std::vector<int>{0, 1, 0, 0, 0}));
}

class PoorRecruitmentTest : public kigyo::test::CompanyGameTest {
protected:
    // Exactly the amount kept for pay; one yen more would be accepted, as the rules test below
    // shows for 1,000,001.
    int money() const override { return 1'000'000; }
};

TEST_F(PoorRecruitmentTest, ExactlyTheReserveIsNotEnoughAndTheTwoPartMessageSaysHowMuch) {
    ASSERT_TRUE(companyMenu("社員募集"));
    ASSERT_TRUE(run({"advance", "idle"}));
    EXPECT_TRUE(printed("社員の別途確保しておく給料分の所持金を持っていないようだ"));
    EXPECT_TRUE(printed("給料分の金額として\\n1,000,000円必要なようだ"));
    EXPECT_EQ(me().Money, 1'000'000);
    EXPECT_EQ(find("K部"), nullptr);
}

} // namespace

TEST(EmployeeRicruitRules, RefusalsComeInTheirOrder) {
    struct Case {
        int time, money;
        std::vector<std::string> texts;
    };
    // An earlier refusal hides the later ones. In the afternoon even 9,000,000 yen gets the text
    // about time, and 500,000 gets the one about the fee without a word on pay. The pay refusal is
    // the one that comes in two parts.
    const std::vector<Case> cases{
        {1, 9'000'000, {EmployeeRicruit::TimeOverText}},
        {0, 500'000, {EmployeeRicruit::NoFeeText}},
        {0, 1'000'000, {EmployeeRicruit::NoPayText, "給料分の金額として\n1,000,000円必要なようだ"}},
        {0, 1'000'001, {}},
    };
    for (const Case& c : cases) {
        const auto refusal = EmployeeRicruit::Refusal(c.time, c.money);
        // No refusal is turned into an empty list, so the accepted case can be compared like the
        // others.
        EXPECT_EQ(refusal.value_or(std::vector<std::string>{}), c.texts) << c.time << " " << c.money;
    }
}

TEST(EmployeeRicruitRules, TheFixedCountsComeFirstThenTheCharismaRollGivesZeroToTwo) {
    const kigyo::test::FreshGame game; // seeded random numbers
    // A fixed count above zero is returned as it is, whatever the charisma level; 0 hands over to
    // the roll.
    EXPECT_EQ(EmployeeRicruit::RollCount(2, 1), 2);
    EXPECT_EQ(EmployeeRicruit::RollCount(1, 15), 1);
    for (int level : {1, 15}) {
        std::array<int, 3> seen{};
        for (int i = 0; i < 2000; ++i) {
            const int n = EmployeeRicruit::RollCount(0, level);
            // These two checks must come before the count below: they end the test on a value
            // outside 0..2, which would otherwise index past the three slots.
            ASSERT_GE(n, 0);
            ASSERT_LE(n, 2);
            ++seen[std::size_t(n)];
        }
        // About 46 / 50 / 4 % at level 1 and 25 / 50 / 25 % at level 15.
        EXPECT_NEAR(seen[1] / 2000.0, 0.5, 0.05) << level;
        // With 2000 rolls the share of a 25 % outcome strays by about 0.01 (one standard
        // deviation), so 0.04 leaves ample room. At level 1 the band runs from 0 to 0.08.
        EXPECT_NEAR(seen[2] / 2000.0, level == 1 ? 0.04 : 0.25, 0.04) << level;
    }
}

TEST(EmployeeRicruitRules, CandidatesOfOneCallNeverShareAName) {
    const kigyo::test::FreshGame game;
    CharacterManager* roster = CharacterManager::GetInstance();
    // A member already on the roster gives the candidates a name to keep clear of besides each
    // other's.
    roster->CreateNewCharacter(std::string("A田"));
    // 60 random names from 250 surnames and letters: repeats are all but certain.
    const std::vector<CharacterStatus> list = EmployeeRicruit::Candidates(60);
    ASSERT_EQ(list.size(), 60u);
    std::set<std::string> names;
    for (const CharacterStatus& c : list)
        names.insert(c.Mydata.Name);
    for (const CharacterStatus& c : roster->CharacterStatuses)
        names.insert(c.Mydata.Name);
    // The set drops repeats, so 60 candidates and one member make 61 only if all the names differ.
    EXPECT_EQ(names.size(), 61u) << "every candidate and the member apart";
    EXPECT_EQ(roster->CharacterStatuses.size(), 1u) << "set apart from the roster";
}
