// The search panel's range repair and combined condition, and the dispatch selection's
// questions.
#include "company/dispatch_selection.hpp"
#include "company/sort_terms.hpp"

#include "characters/characters_support.hpp"

#include <gtest/gtest.h>

using namespace kigyo::test;

// Either bound falls back to its end of the scale when its text can't be used, so "x" gives 1 and
// "07" gives 15. The two fields don't read alike: "+3" is taken as 3 for the low bound, while "+7"
// counts as unreadable for the high one and becomes 15. When the pair is crossed, the low bound
// gives way: 9..5 becomes 5..5. For 4..-2 the high bound is first raised to 1 and then pulls the
// low one down to 1.
TEST(SortTerms, EditedRangesStayWithinOneToFifteenAndInOrder) {
    struct Case {
        const char *low, *high;
        int lo, hi;
    };
    for (const Case& c : std::vector<Case>{{"", "20", 1, 15},
                                           {"0", "", 1, 15},
                                           {"9", "5", 5, 5},
                                           {"x", "07", 1, 15}, // not the plain form of 7
                                           {"+3", "+7", 3, 15},
                                           {"4", "-2", 1, 1}})
        EXPECT_EQ(SortTerms::EndEditRange(c.low, c.high), std::make_pair(c.lo, c.hi))
            << c.low << ".." << c.high;
    // The filter reads the same way but never raises a value to 1.
    EXPECT_EQ(SortTerms::FilterRange("", ""), std::nullopt);
    // Only the ceiling is applied here: 20 comes down to 15 while 0 stays 0, where EndEditRange
    // would give 1.
    EXPECT_EQ(SortTerms::FilterRange("0", "20"), std::make_pair(0, 15));
    EXPECT_EQ(SortTerms::FilterRange("9", "5"), std::make_pair(5, 5));
}

TEST(SortTerms, TheConditionsCombine) {
    // The two people differ in everything the cases below ask about, so each condition lets
    // exactly one of them through. A田 has technique 8, a workplace and no boss; B田 has technique
    // 3, no workplace and A田 as boss.
    CharacterData a = Person("A田", {{AbilityNumber::Technique, 8}, {AbilityNumber::Sales, 3}}, 2);
    a.Personal = 2;
    a.BusinessName = "T社";
    CharacterData b = Person("B田", {{AbilityNumber::Technique, 3}}, 1);
    b.Boss = "A田";
    const CharacterData boss = Person("T口", {}, 1);
    const CharacterStatus A(a), B(b), T(boss);

    // With nothing but the boss's name set, everyone else matches, which makes these terms a
    // neutral base for the cases below.
    SortTerms::Terms none;
    none.playerBossName = "T口";
    EXPECT_TRUE(none.Matches(A));
    EXPECT_TRUE(none.Matches(B));
    EXPECT_FALSE(none.Matches(T)) << "the player's boss never shows";

    struct Case {
        std::function<void(SortTerms::Terms&)> set;
        bool a, b;
    };
    // ranges[0] is the technique range. 5..10 holds 8 but not 3; an empty low end with 3 on top
    // holds 3 but not 8.
    const std::vector<Case> cases{
        {[](auto& t) {
             t.ranges[0] = {"5", "10"};
         },
         true, false},
        {[](auto& t) {
             t.ranges[0] = {"", "3"};
         },
         false, true},
        {[](auto& t) { t.name = "B"; }, false, true},
        {[](auto& t) { t.personal = "営業力"; }, true, false},
        {[](auto& t) { t.role = "役職持ち"; }, true, false},
        {[](auto& t) { t.role = "社員"; }, false, true},
        {[](auto& t) { t.work = "仕事なし"; }, false, true},
        {[](auto& t) { t.work = "T社"; }, true, false},
        {[](auto& t) { t.boss = "上司なし"; }, true, false},
        {[](auto& t) { t.boss = "A田"; }, false, true},
        // A range and a role together: technique 1..8 among leaders.
        {[](auto& t) {
             t.ranges[0] = {"1", "8"};
             t.role = "リーダー";
         },
         true, false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // A fresh copy for each case keeps the condition set by one from narrowing the next.
        SortTerms::Terms t = none;
        cases[i].set(t);
        EXPECT_EQ(t.Matches(A), cases[i].a) << "case " << i;
        EXPECT_EQ(t.Matches(B), cases[i].b) << "case " << i;
    }
}

TEST(DispatchSelection, TheQuestionSpeaksOfWhatChanged) {
    using V = std::vector<std::string>;
    // Check gives an empty result when there is nothing to ask. Both sides count as sets, so the
    // same names in another order are no change.
    EXPECT_FALSE(DispatchSelection::Check({}, {})) << "nobody chosen for an empty partner";
    EXPECT_FALSE(DispatchSelection::Check({"A", "B"}, {"B", "A"})) << "nothing changed";
    EXPECT_EQ(DispatchSelection::Check(V{"A", "B"}, V{"A"})->Question(),
              "選択した社員を\n派遣から戻しますか？");
    EXPECT_EQ(DispatchSelection::Check(V{}, V{"A", "B", "C"})->Question(),
              "選択した社員たちを\n派遣させますか？");
    // B leaves and C arrives. As soon as somebody new is sent out, the texts speak of sending and
    // count the newcomers, here one.
    const auto swap = DispatchSelection::Check(V{"A", "B"}, V{"A", "C"});
    EXPECT_EQ(swap->Done(), "選択した社員を\n派遣させました。") << "one new";
    // Three leave and one arrives, yet n is 1 and back is false: n is the number of newcomers, not
    // the difference of 2 in size.
    const auto fewer = DispatchSelection::Check(V{"A", "B", "C"}, V{"D"});
    EXPECT_EQ(fewer->n, 1);
    EXPECT_FALSE(fewer->back);
    EXPECT_EQ(DispatchSelection::Prompt(2, 6), "派遣に出す社員を選択してください\n2人選択中 最大人数：6");
    EXPECT_EQ(DispatchSelection::PartnerLabel("T社", 2, 6), "T社\n2/6人");
}
