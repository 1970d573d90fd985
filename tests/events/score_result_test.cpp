/*
 * Checks the final score: the terms as they are shown, the single-precision sum, its formatting,
 * the count of elapsed days and the collection of all inputs from a running game. Most cases fill
 * a ScoreResult by hand and ask it for Score or GetTexts, which needs no game state. Only the last
 * test goes through FromGame, which reads the shared player and roster managers and takes the
 * elapsed days as an argument.
 */
#include "events/score_result.hpp"

#include "characters/characters_support.hpp"
#include "support/day_dates.hpp"

#include <gtest/gtest.h>
#include <limits>

using namespace kigyo::test;

namespace {

// Six ints in a row are easy to swap; the order follows the terms on the result screen, with
// levels first and breakdowns last.
ScoreResult Values(int levels, int money, int employees, int terms, int days, int downs) {
    ScoreResult r;
    r.playerLevelNum = levels;
    r.playerMoney = money;
    r.employeeNum = employees;
    r.termsPoint = terms;
    r.daysElapsed = days;
    r.downNum = downs;
    return r;
}

class ScoreResultTest : public GameTest {};

TEST_F(ScoreResultTest, TheStatedExample) {
    const ScoreResult r = Values(20, 1000000, 3, 600000, 100, 1);
    const ScoreResult::Texts t = r.GetTexts();
    EXPECT_EQ(t.level, "20×1000");
    EXPECT_EQ(t.money, "1000000÷100");
    EXPECT_EQ(t.employee, "3×2500");
    EXPECT_EQ(t.terms, "600000");
    EXPECT_EQ(t.day, "100日×50");
    EXPECT_EQ(t.downs, "1×-5000");
    // 20000 + 10000 + 7500 + 600000 + 5000 − 5000
    EXPECT_EQ(r.Score(), 637500.0f);
    EXPECT_EQ(t.score, "637500");
}

// The expected texts depend on float rounding and on the order of the additions, so reordering the
// sum or using double changes them. The game-over row adds up as 4000 - 20000 + 150 - 15000 =
// -30850.
TEST_F(ScoreResultTest, SinglePrecisionInTheStatedOrder) {
    struct Case {
        ScoreResult values;
        const char* score;
    } cases[] = {
        {Values(4, 1, 0, 1000000, 0, 0),
         "1004000"},                           // double: 1004000.01; the cent is lost once the sum is large
        {Values(4, 1, 0, 0, 0, 0), "4000.01"}, // shown without the float's tail digits
        {Values(4, 12345678, 0, 0, 0, 0),
         "127456.77"}, // double: 127456.78; money and 0.01 both in single precision
        {Values(4, 0, 0, -20000, 3, 3), "-30850"}, // a game over's negative points
        {Values(68, 99999000, 50, 1000000, 2400, 0), "2312990"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.values.GetTexts().score, c.score) << c.values.playerMoney;
}

TEST_F(ScoreResultTest, LargeTermsNeitherWrapNorUseExponents) {
    // The largest int times 50 is about 107 billion, far beyond 32 bits, so the day term must not
    // be multiplied as an int.
    const ScoreResult r = Values(0, 0, 0, 0, std::numeric_limits<int>::max(), 0);
    EXPECT_GT(r.Score(), 1e11f);
    EXPECT_EQ(ScoreResult::FormatScore(1e10f), "10000000000");
    EXPECT_EQ(ScoreResult::FormatScore(-0.5f), "-0.5");
}

// A week counts 5 days, a month 20 and a year 240. The last day of the first year is therefore 4 +
// 15 + 220 = 239. The first index of the date, set to 1 here, adds nothing.
TEST_F(ScoreResultTest, ElapsedDateCountsWorkingDays) {
    auto date = [](int dow, int week, int month, int year) {
        return kigyo::test::dayDate(1, dow, week, month, year);
    };
    EXPECT_EQ(ScoreResult::ElapsedDate(date(0, 0, 0, 0)), 0);
    EXPECT_EQ(ScoreResult::ElapsedDate(date(2, 1, 3, 1)), 2 + 5 + 60 + 240);
    EXPECT_EQ(ScoreResult::ElapsedDate(date(4, 3, 11, 0)), 239);
    // The year times 240 would overflow, so the result stops at the largest int.
    EXPECT_EQ(ScoreResult::ElapsedDate(date(0, 0, 0, std::numeric_limits<int>::max())),
              std::numeric_limits<int>::max());
}

// Levels add up to 5 + 2 + 3 + 4 = 14 without Favorite. Of the three people in the roster, the one
// with role 0 is left out, which gives 2 employees; role 4 counts just like role 1.
TEST_F(ScoreResultTest, FromGameReadsPlayerAndRoster) {
    PlayerManager* player = SetPlayer({{AbilityNumber::Technique, 5},
                                       {AbilityNumber::Charisma, 2},
                                       {AbilityNumber::Sales, 3},
                                       {AbilityNumber::Leadership, 4},
                                       {AbilityNumber::Favorite, 15}}, // not counted
                                      2);
    player->Mystatus.Mydata.Money = 250000;
    player->Mystatus.Mydata.Down = 2;
    player->clearPoint = 600000;
    AddToRoster(Person("K部", {}, 0));
    AddToRoster(Person("N塚", {}, 1));
    AddToRoster(Person("S本", {}, 4));

    const ScoreResult r = ScoreResult::FromGame(307);
    EXPECT_EQ(r.playerLevelNum, 14);
    EXPECT_EQ(r.playerMoney, 250000);
    EXPECT_EQ(r.employeeNum, 2);
    EXPECT_EQ(r.termsPoint, 600000);
    EXPECT_EQ(r.daysElapsed, 307);
    EXPECT_EQ(r.downNum, 2);
}

} // namespace
