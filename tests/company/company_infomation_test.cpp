// What the company information screen says, from a record of facts.
#include "company/company_infomation.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using namespace CompanyInfomation;

namespace {
// A company with nothing to complain about: everyone has role 1 and no dissatisfaction, and the
// dispatch rank is the top one, so a test changes just the facts it is about.
Facts company(int employees, int favoriteLevel = 0) {
    Facts f;
    f.employees.assign(std::size_t(employees), Member{1, favoriteLevel, 0});
    f.dispatchRank = 5;
    return f;
}
// rfind with position 0 can match only at the start of the line, which makes this a prefix test;
// the rest of a line may be reworded freely.
bool has(const std::vector<std::string>& lines, const std::string& start) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.rfind(start, 0) == 0; });
}
} // namespace

TEST(CompanyInfomation, TheBalanceIsRedOnlyWhenNegative) {
    Facts f;
    f.techniqueLevel = 10;
    EXPECT_EQ(BalanceText(Balance(f)), "<color=#000000>30,000円</color>");
    f.techniqueLevel = 5;
    EXPECT_EQ(BalanceText(Balance(f)), "<color=#FF0000>-45,000円</color>");
}

TEST(CompanyInfomation, TheHeadCountNamesOnlyRolesThatAreHeld) {
    EXPECT_EQ(EmployeeText({{1}, {1}}), "全社員数:2人\n");
    // Role 1 counts in the total of 4 but gets no line of its own. Role 4 is named before role 2,
    // and role 3, held by nobody, is left out.
    EXPECT_EQ(EmployeeText({{2}, {4}, {1}, {2}}), "全社員数:4人\n事業部長:1人\nリーダー:2人\n");
}

TEST(CompanyInfomation, TweetsFollowTheStateOfTheCompany) {
    const auto few = TweetCandidates(company(4));
    // Compares the whole list, so with four employees no other line may join these.
    EXPECT_EQ(few, (std::vector<std::string>{TweetFewEmployeeText.begin(), TweetFewEmployeeText.end()}));

    // 15 employees with Favorite 7 each (105 in all): the いい調子 line and the thanks.
    const auto fifteen = TweetCandidates(company(15, 7));
    EXPECT_TRUE(has(fifteen, "いい調子ですね"));
    EXPECT_TRUE(has(fifteen, "いつも良くして"));
    EXPECT_FALSE(has(fifteen, "まだ少し"));
    // 16 × 7 = 112 is more Favorite than the 105 above, so it is the head count that takes the
    // thanks away.
    EXPECT_FALSE(has(TweetCandidates(company(16, 7)), "いつも良くして")) << "more than 15 employees";
    EXPECT_TRUE(has(TweetCandidates(company(45)), "社員人数が相当多く"));

    Facts troubled = company(6);
    troubled.warningDangerCnt = 3;
    // One below the top rank, so there is still a partner to win and the sales hint applies.
    troubled.dispatchRank = 4;
    for (int i = 0; i < 6; ++i)
        troubled.employees[std::size_t(i)].dissatisfaction = 50;
    const auto lines = TweetCandidates(troubled);
    EXPECT_TRUE(has(lines, "社長、もしかして"));
    EXPECT_TRUE(has(lines, "もう少し社員に目を"));
    EXPECT_TRUE(has(lines, "営業を行ってみては"));
    EXPECT_FALSE(has(TweetCandidates(company(6)), "営業を行ってみては")) << "the top rank is reached";
}
