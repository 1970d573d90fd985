// Money texts and the string builder.
#include "persistence/money_utility.hpp"
#include "persistence/sb_util.hpp"

#include <climits>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The minus sign takes no part in the grouping: -999 gets no comma, while -1500 splits after the
// 1. INT_MIN is here because its magnitude, 2147483648, does not fit in an int, so plain negation
// would overflow.
TEST(MoneyUtilityTest, GroupsDigitsByThrees) {
    const struct {
        int money;
        const char* text;
    } cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {-1500, "-1,500"},
        {-999, "-999"},
        {100000, "100,000"},
        {1234567, "1,234,567"},
        {-1234567, "-1,234,567"},
        {99999000, "99,999,000"},
        {INT_MAX, "2,147,483,647"},
        {INT_MIN, "-2,147,483,648"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MoneyUtility::SplitMoney(c.money), c.text) << c.money;
}

TEST(SBUtilTest, CapacityIsTheNextPowerOfTwoAndAtLeastTwo) {
    const struct {
        int length;
        // An exact power of two stays as it is (1024), one more doubles it (1025 gives 2048), and
        // zero or negative lengths fall to the floor of 2.
        std::size_t capacity;
    } cases[] = {{-5, 2}, {0, 2}, {1, 2}, {2, 2}, {3, 4}, {5, 8}, {1024, 1024}, {1025, 2048}};
    for (const auto& c : cases) {
        const StringBuffer sb = SBUtil::CreateSB(c.length);
        EXPECT_EQ(sb.Capacity(), c.capacity) << c.length;
        EXPECT_EQ(sb.Length(), 0u);
    }
}

TEST(SBUtilTest, BufferGrowsByTheSameRule) {
    StringBuffer sb = SBUtil::CreateSB(2);
    sb.Append("ab");
    EXPECT_EQ(sb.Capacity(), 2u);
    sb.Append("c");
    EXPECT_EQ(sb.Capacity(), 4u);
    // 3 + 10 = 13 characters no longer fit in 4, and the capacity goes straight to 16, the next
    // power of two that holds them all.
    sb.Append(std::string(10, 'x'));
    EXPECT_EQ(sb.Capacity(), 16u);
    EXPECT_EQ(sb.ToString(), "abc" + std::string(10, 'x'));
}

TEST(SBUtilTest, CreateStringJoinsInOrder) {
    EXPECT_EQ(SBUtil::CreateString({"所持金：", "1,234", "", "円"}), "所持金：1,234円");
    EXPECT_EQ(SBUtil::CreateString({}), "");
    const std::vector<std::string> parts{"a", std::string(3000, 'b'), "c"};
    EXPECT_EQ(SBUtil::CreateString(parts), "a" + std::string(3000, 'b') + "c");
}

} // namespace
