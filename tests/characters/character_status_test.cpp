/*
 * Checks the rules of a single character record: levels from points, clamped changes to abilities,
 * health and money, pay and dispatch income, the favourability needed to join, role texts and the
 * JSON form. Most tests are tables of cases that build a fresh status, apply one change and
 * compare the result. Some results also depend on shared state, namely the player's levels and
 * standing, the stored item prefs and the attached dispatch manager, so those are set up first.
 * Levels are kept apart from points and have to be refreshed when points are written directly.
 */
#include "characters/character_status.hpp"

#include "characters/characters_support.hpp"
#include "company/dispatch_manager.hpp"
#include "engine/base/log.hpp"
#include "engine/io/prefs.hpp"

#include <climits>
#include <gtest/gtest.h>

using namespace kigyo::test;

namespace {

class CharacterStatusTest : public GameTest {};

// The table is written out instead of taken from PointsForLevel, which builds the same numbers
// from steps of i + 2 * (i / 3). Level 5, for example, needs 1 + 2 + 5 + 6 = 14 points, and 13
// points are still level 4.
TEST_F(CharacterStatusTest, LevelsFollowTheCumulativeThresholds) {
    // Points at which each level is reached; one point less stays a level lower.
    const int thresholds[] = {0, 1, 3, 8, 14, 21, 31, 42, 54, 69, 85, 102, 122, 143, 165};
    for (int level = 1; level <= 15; ++level) {
        const int at = thresholds[level - 1];
        EXPECT_EQ(CharacterStatus::LevelForPoints(at), level) << at << " points";
        // Level 1 starts at 0 points, so there is no value below it to try.
        if (at > 0) {
            EXPECT_EQ(CharacterStatus::LevelForPoints(at - 1), level - 1) << at - 1 << " points";
        }
    }
    EXPECT_EQ(CharacterStatus::LevelForPoints(164), 14);
    EXPECT_EQ(CharacterStatus::LevelForPoints(9999), 15);
}

TEST_F(CharacterStatusTest, ItemBonusAddsTwoLevelsOnlyForThePlayer) {
    // The pref is named after the ability it raises. It is set before the records are built
    // because the constructor already works out the levels.
    eng::Prefs::setInt("Sales", 1);
    CharacterData d = Person("A田", {{AbilityNumber::Sales, 15}, {AbilityNumber::Technique, 3}});

    const CharacterStatus player(d, true);
    // The bonus is added after the cap, so the player can pass level 15, the highest that points
    // alone give.
    EXPECT_EQ(player.LevelOf(AbilityNumber::Sales), 17);
    EXPECT_EQ(player.LevelOf(AbilityNumber::Technique), 3);

    const CharacterStatus other(d, false);
    EXPECT_EQ(other.LevelOf(AbilityNumber::Sales), 15);
}

TEST_F(CharacterStatusTest, FavoriteGainsGetTheCharismaExtra) {
    // The extra comes from the player's Charisma level, not from that of the character who gains.
    SetPlayer({{AbilityNumber::Charisma, 7}});
    struct Case {
        AbilityNumber ability;
        int start, change, expected;
    } cases[] = {
        {AbilityNumber::Favorite, 10, 50, 61},   // ⌊0.2 × 7⌋ = 1 extra
        {AbilityNumber::Favorite, 10, -5, 5},    // losses get no extra
        {AbilityNumber::Technique, 10, 50, 60},  // other abilities get no extra
        {AbilityNumber::Favorite, 160, 50, 165}, // capped
        {AbilityNumber::Sales, 3, -50, 0},       // floored
    };
    for (const auto& c : cases) {
        CharacterStatus s;
        s.Mydata.Ability[static_cast<std::size_t>(ToIndex(c.ability))] = c.start;
        s.UpdateAbility(c.ability, c.change, false);
        EXPECT_EQ(s.AbilityPoints(c.ability), c.expected) << c.start << " + " << c.change;
        // UpdateAbility refreshes the level itself, so no SetLevel call is needed after it.
        EXPECT_EQ(s.LevelOf(c.ability), CharacterStatus::LevelForPoints(c.expected));
    }
}

TEST_F(CharacterStatusTest, HealthIsClamped) {
    CharacterStatus s;
    // Both values start at 0, so the sums 130 and -5 are cut to the range 0 to 100.
    s.UpdateState(130, -5);
    EXPECT_EQ(s.Mydata.Physicalhelth, 100);
    EXPECT_EQ(s.Mydata.Mentalhelth, 0);
    // The change is relative to the clamped value: 100 - 40 = 60, not 130 - 40.
    s.UpdateState(-40, INT_MAX);
    EXPECT_EQ(s.Mydata.Physicalhelth, 60);
    EXPECT_EQ(s.Mydata.Mentalhelth, 100);
}

// Debt is zero or negative and grows downwards. With 10000 in hand, a payment of 30000 empties the
// wallet and moves the missing 20000 to Debt as -20000. One call moves at most 2000000 there, and
// income raises Money without paying debt back, as the third case shows.
TEST_F(CharacterStatusTest, WalletClampsAndMovesShortfallsIntoDebt) {
    struct Case {
        int money, debt, pay, money2, debt2;
    } cases[] = {
        {10000, 0, -30000, 0, -20000},
        {0, 0, -3000000, 0, -2000000}, // the clamp applies before the shortfall moves
        {1000, -500, 200, 1200, -500},
        {99999000, 0, 5000, 99999000, 0},
        {5, 0, INT_MAX, 99999000, 0},
        {0, INT_MIN + 10, -2000000, 0, INT_MIN}, // debt never wraps round
        {0, -100, INT_MIN, 0, -2000100},
    };
    for (const auto& c : cases) {
        CharacterStatus s;
        s.Mydata.Money = c.money;
        s.Mydata.Debt = c.debt;
        s.WalletUpdate(c.pay);
        EXPECT_EQ(s.Mydata.Money, c.money2) << c.money << " + " << c.pay;
        EXPECT_EQ(s.Mydata.Debt, c.debt2) << c.money << " + " << c.pay;
    }
}

TEST_F(CharacterStatusTest, PayCountsTechniqueAndSalesLevels) {
    const CharacterStatus s(Person("A田", {{AbilityNumber::Technique, 3}, {AbilityNumber::Sales, 5}}));
    // Levels are counted, not points: 3 + 5 = 8 steps of 4000 on a base of 150000 make 182000.
    EXPECT_EQ(s.GetCharacterPay(), 150000 + 4000 * 8);
    const CharacterStatus top(Person("B田", {{AbilityNumber::Technique, 15}, {AbilityNumber::Sales, 15}}));
    EXPECT_EQ(top.GetCharacterPay(), 150000 + 4000 * 30);
}

TEST_F(CharacterStatusTest, DispatchIncomeUsesThePartnerPrice) {
    UseCharacterFixtures();
    SetPlayer({}, 2);
    PlayerManager::GetInstance()->DispatchRank = "One";
    auto& dispatch = *AttachToGame<DispatchManager>();
    dispatch.SetEnabled(true);

    CharacterStatus s(Person("A田", {}, 1));
    s.Mydata.BusinessName = "T社"; // price 120 in the fixture table
    // Income depends on the partner's price and not on the member's levels: 3000 × 120 = 360000.
    EXPECT_EQ(s.TakeCharacterPay(), 3000 * 120);
    s.Mydata.BusinessName = "B社"; // not open yet: earns nothing
    EXPECT_EQ(s.TakeCharacterPay(), 0);
    // Without a dispatch manager there is no price to look up, so a partner that paid a moment ago
    // brings in 0.
    DestroyAndStep(dispatch);
    s.Mydata.BusinessName = "T社";
    EXPECT_EQ(s.TakeCharacterPay(), 0);
}

// The level needed is 12 + own level − player's level, both in the emphasised ability, less ⌊0.2 ×
// Charisma⌋ and less 5 for a president, but at least 5. The fourth case comes to 12 + 1 − 15 − 3 −
// 5 = −10 and is raised to 5.
TEST_F(CharacterStatusTest, FavourabilityNeededToJoin) {
    struct Case {
        int ownLevel, playerLevel, playerCharisma, standing, expected;
    } cases[] = {
        {15, 1, 1, 1, 26},  // 12 + 15 − 1
        {15, 1, 1, 2, 21},  // a president needs 5 less
        {15, 1, 10, 1, 24}, // ⌊0.2 × 10⌋ = 2 less
        {1, 15, 15, 2, 5},  // never below 5
        {5, 5, 4, 0, 12},
    };
    for (const auto& c : cases) {
        SetPlayer({{AbilityNumber::Sales, c.playerLevel}, {AbilityNumber::Charisma, c.playerCharisma}},
                  c.standing);
        CharacterData d = Person("A田", {{AbilityNumber::Sales, c.ownLevel}});
        // Sales has to be the emphasis, since that is the ability in which the two levels are
        // compared.
        d.Personal = ToIndex(AbilityNumber::Sales);
        CharacterStatus s(d);
        EXPECT_EQ(s.GetApprovalFavorite(), c.expected)
            << c.ownLevel << "/" << c.playerLevel << "/" << c.standing;

        if (c.expected > CharacterStatus::maxLevel) continue; // out of reach for anyone
        s.Mydata.Ability[ToIndex(AbilityNumber::Favorite)] = PointsForLevel(c.expected);
        // Writing to Ability leaves the levels as they were; the join check would otherwise use
        // the old favourability.
        s.SetLevel(false);
        // Cleared so that a message from an earlier case cannot satisfy the check.
        eng::Log::clear();
        EXPECT_TRUE(s.ApprovalJoinCompany());
        EXPECT_TRUE(eng::Log::contains("必要好感度 : " + std::to_string(c.expected)));
        // One point less drops a whole level: 13 points instead of 14 are level 4 and fail a
        // requirement of 5.
        s.Mydata.Ability[ToIndex(AbilityNumber::Favorite)] = PointsForLevel(c.expected) - 1;
        s.SetLevel(false);
        EXPECT_FALSE(s.ApprovalJoinCompany());
    }
}

TEST_F(CharacterStatusTest, RoleTexts) {
    struct Case {
        int role;
        const char* code;
        const char* ui;
    } cases[] = {{0, "non", "non"},           {1, "Employee", "社員"},
                 {2, "Leader", "リーダー"},   {3, "Manager", "マネージャー"},
                 {4, "Division", "事業部長"}, {5, "non", "non"},
                 {-1, "non", "non"}};
    for (const auto& c : cases) {
        EXPECT_EQ(CharacterStatus::GetRoleToString(c.role), c.code) << c.role;
        EXPECT_EQ(CharacterStatus::GetRoleToUIText(c.role), c.ui) << c.role;
        // Only roles 1 to 4 have a title of their own that can be turned back into a number.
        if (c.role >= 1 && c.role <= 4) {
            EXPECT_EQ(CharacterStatus::GetRole(c.ui), c.role);
        }
    }
    // Unrecognised titles, the empty one included, count as an ordinary employee. This one is the
    // tail of the title for role 4, so a partial match is not enough.
    EXPECT_EQ(CharacterStatus::GetRole("部長"), 1);
    EXPECT_EQ(CharacterStatus::GetRole(""), 1);
}

// The text is compared character by character, so reordering or renaming a field breaks this test.
// Technique level 2 appears as 1 point in Ability and as 2 in Level.
TEST_F(CharacterStatusTest, JsonKeepsFieldOrderAndCompactForm) {
    CharacterData d = Person("A田", {{AbilityNumber::Technique, 2}}, 1);
    d.Daydata = {{1, 0}, {2, 1}, {0, 2}, {3, 3}, {0, 4}};
    d.Money = 5000;
    const CharacterStatus s(d);
    EXPECT_EQ(s.GetCharacterJson(),
              R"({"Name":"A田","Boss":"non","Role":1,"Physicalhelth":0,"Mentalhelth":0,"Dissatisfaction":0,)"
              R"("Personal":0,"Ability":[1,0,0,0,0,0,0],"Money":5000,"Daydata":[{"Num":1,"State":0},)"
              R"({"Num":2,"State":1},{"Num":0,"State":2},{"Num":3,"State":3},{"Num":0,"State":4}],)"
              R"("BusinessName":"","Down":0,"Debt":0})");
    const eng::Json j = s;
    // rfind with position 0 only matches at the start, so this is a prefix test.
    EXPECT_EQ(j.dump().rfind(R"({"Level":[2,1,1,1,1,1,1],"Mydata":{"Name":"A田")", 0), 0u);
    EXPECT_EQ(j.get<CharacterStatus>().Mydata, d);
}

TEST_F(CharacterStatusTest, ReadingBringsRecordsIntoRange) {
    struct Case {
        const char* json;
        CharacterData expected;
    };
    // Builds the expected record from the defaults plus the named edits. Whole records are
    // compared, so a bad field must not disturb the others.
    auto with = [](auto edit) {
        CharacterData d;
        edit(d);
        return d;
    };
    // Numbers out of range go to the nearest limit, fractions are cut off and values of the wrong
    // type fall back to the default. Ability always ends up with seven entries: missing ones are 0
    // and surplus ones are dropped.
    const Case cases[] = {
        {R"({"Money":-5,"Debt":300})", with([](CharacterData&) {})},
        {R"({"Ability":[500,-3,7]})", with([](CharacterData& d) { d.Ability = {165, 0, 7, 0, 0, 0, 0}; })},
        {R"({"Ability":[1,2,3,4,5,6,7,8,9]})",
         with([](CharacterData& d) { d.Ability = {1, 2, 3, 4, 5, 6, 7}; })},
        {R"({"Ability":"many"})", with([](CharacterData&) {})},
        {R"({"Personal":7,"Role":9,"Dissatisfaction":200})", with([](CharacterData& d) {
             d.Personal = 3;
             d.Role = 4;
             d.Dissatisfaction = 80;
         })},
        {R"({"Money":1e30,"Physicalhelth":"tired","Mentalhelth":55.9})", with([](CharacterData& d) {
             d.Money = 99999000;
             d.Mentalhelth = 55;
         })},
        {R"({"Name":5,"Boss":null,"Daydata":[{"Num":2},7]})", with([](CharacterData& d) {
             // The unreadable second entry becomes a default one instead of vanishing, so the date
             // keeps its length.
             d.Daydata = {{2, 0}, {0, 0}};
         })},
        {R"({"Debt":-99999999999})", with([](CharacterData& d) { d.Debt = INT_MIN; })},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(eng::Json::parse(c.json).get<CharacterData>(), c.expected) << c.json;
    }
    // Bad fields are tolerated, but a value that is not an object at all is refused.
    EXPECT_THROW((void)eng::Json::parse("[1]").get<CharacterData>(), std::exception);
}

} // namespace
