// The salaried player's day: the morning-work script by health, the boss relation and the
// drinking scripts it chooses, paying for drinks, and when an evening deepens the relation.
#include "events/confirm_player_work.hpp"

#include "characters/characters_support.hpp"

#include <gtest/gtest.h>
#include <optional>

using namespace kigyo::test;

namespace {

using WS = EventTextFile::WORKING_STATE;
using BD = EventTextFile::BOSSDRINKING_STATE;

// The boss "T口" with that many Favorite points, or no boss at all.
void SetBoss(std::optional<int> favoritePoints) {
    // The roster is the game's one shared manager, so what is set up here stays for the checks
    // that follow until the next call clears it.
    auto* roster = CharacterManager::GetInstance();
    // Emptying the roster first keeps the boss of one case from surviving into the next, above all
    // into the case that wants no boss.
    roster->CharacterStatuses.clear();
    // This well-liked colleague stays in the roster even without a boss, so a check that took
    // anybody's Favorite instead of the boss's would fail the "no boss" cases.
    AddToRoster(Person("K部", {{AbilityNumber::Favorite, 12}}, 1)); // someone else, well liked
    if (!favoritePoints) return;
    CharacterData boss = Person(PlayerManager::BossName);
    // Person takes ability levels, as its other uses show, while the stored value is points.
    // Writing the field directly lets a case sit a single point below a threshold.
    boss.Ability[ToIndex(AbilityNumber::Favorite)] = *favoritePoints;
    AddToRoster(boss);
}

class ConfirmPlayerWorkTest : public GameTest {};

// The higher of the two values decides: 80 or more in either is danger, 50 to 79 is warning, and
// below 50 in both is safety. So 79/50 is still a warning, and 10/80 is already danger.
TEST_F(ConfirmPlayerWorkTest, MorningWorkScriptFollowsTheWorseBurden) {
    struct Case {
        int physical, mental;
        WS expected;
    };
    const Case cases[] = {
        {80, 10, WS::WORKINGDANGER},  {10, 80, WS::WORKINGDANGER}, {100, 100, WS::WORKINGDANGER},
        {79, 50, WS::WORKINGWARNING}, {50, 0, WS::WORKINGWARNING}, {0, 79, WS::WORKINGWARNING},
        {49, 49, WS::WORKINGSAFETY},  {0, 0, WS::WORKINGSAFETY},
    };
    ConfirmPlayerWork work;
    auto* player = SetPlayer({}, 1);
    for (const Case& c : cases) {
        player->Mystatus.Mydata.Physicalhelth = c.physical;
        player->Mystatus.Mydata.Mentalhelth = c.mental;
        EXPECT_EQ(work.CheckMorningWorkEvent(), c.expected) << c.physical << "/" << c.mental;
    }
}

// Boss levels up to 5 give Normal, 6 to 9 Good and 10 upward VeryGood. A missing boss or a player
// without a job falls back to Normal, even at boss level 10. In the Normal state the same first
// script serves whether the player pays or is treated.
TEST_F(ConfirmPlayerWorkTest, BossRelationChoosesTheDrinkingScripts) {
    struct Case {
        const char* name;
        int standing;
        std::optional<int> bossLevel;
        ConfirmPlayerWork::BOSS_STATE state;
        BD paid;
        BD treated;
    };
    const Case cases[] = {
        {"level 5", 1, 5, ConfirmPlayerWork::Normal, BD::BOSSDRINKINGFIRST, BD::BOSSDRINKINGFIRST},
        {"level 6", 1, 6, ConfirmPlayerWork::Good, BD::BOSSDRINKINGSECOND, BD::BOSSDRINKINGSECOND_NOMONEY},
        {"level 9", 1, 9, ConfirmPlayerWork::Good, BD::BOSSDRINKINGSECOND, BD::BOSSDRINKINGSECOND_NOMONEY},
        {"level 10", 1, 10, ConfirmPlayerWork::VeryGood, BD::BOSSDRINKINGTHIRD,
         BD::BOSSDRINKINGTHIRD_NOMONEY},
        {"level 15", 1, 15, ConfirmPlayerWork::VeryGood, BD::BOSSDRINKINGTHIRD,
         BD::BOSSDRINKINGTHIRD_NOMONEY},
        {"no boss in the roster", 1, std::nullopt, ConfirmPlayerWork::Normal, BD::BOSSDRINKINGFIRST,
         BD::BOSSDRINKINGFIRST},
        {"without a job", 0, 10, ConfirmPlayerWork::Normal, BD::BOSSDRINKINGFIRST, BD::BOSSDRINKINGFIRST},
    };
    for (const Case& c : cases) {
        SetPlayer({}, c.standing);
        // SetBoss expects points, so the level is converted first; an empty level is passed on as
        // "no boss".
        SetBoss(c.bossLevel ? std::optional<int>(PointsForLevel(*c.bossLevel)) : std::nullopt);
        EXPECT_EQ(ConfirmPlayerWork::GetBossState(), c.state) << c.name;
        EXPECT_EQ(ConfirmPlayerWork::CheckBossDrinkingEvent(), c.paid) << c.name;
        EXPECT_EQ(ConfirmPlayerWork::CheckBossDrinkingNoMoneyEvent(), c.treated) << c.name;
    }
}

// The limit is strict: exactly 5000 yen is not enough, 5001 is.
TEST_F(ConfirmPlayerWorkTest, DrinkingNeedsMoreThanFiveThousandYen) {
    auto* player = SetPlayer({}, 1);
    // The first element alone spells out std::pair; it fixes the list's element type, and the bare
    // braces after it convert to that type.
    for (auto [money, can] : {std::pair{0, false}, {5000, false}, {5001, true}, {120000, true}}) {
        player->Mystatus.Mydata.Money = money;
        EXPECT_EQ(ConfirmPlayerWork::HasDrinkingMoney(), can) << money;
    }
    EXPECT_EQ(ConfirmPlayerWork::DrinkingMoneyText(), "飲み代として\n2,000円支払った。");
}

// The relation rises only if two more points would reach level 6 or level 10, the levels where the
// boss state changes. With level 6 at 21 points, 19 and 20 rise but 18 does not. Reaching level 5
// or 8 changes the level but not the state, so it does not count.
TEST_F(ConfirmPlayerWorkTest, RelationRisesWhenTheEveningCrossesTheNextThreshold) {
    // Levels start at: 5 → 14, 6 → 21, 9 → 54, 10 → 69 points.
    struct Case {
        const char* name;
        // Raw Favorite points, not a level; empty means that no boss is in the roster.
        std::optional<int> points;
        bool rises;
    };
    const Case cases[] = {
        {"no boss", std::nullopt, false},
        {"level 4, reaching only level 5", PointsForLevel(5) - 1, false},
        {"level 5, one point short of 6", PointsForLevel(6) - 1, true},
        {"level 5, two points short of 6", PointsForLevel(6) - 2, true},
        {"level 5, three points short of 6", PointsForLevel(6) - 3, false},
        {"just at level 6", PointsForLevel(6), false},
        {"level 7 into level 8", PointsForLevel(8) - 1, false},
        {"level 9, one point short of 10", PointsForLevel(10) - 1, true},
        {"level 9, two points short of 10", PointsForLevel(10) - 2, true},
        {"level 9, three points short of 10", PointsForLevel(10) - 3, false},
        {"already level 10", PointsForLevel(10), false},
        {"at the top", CharacterStatus::AbilityLimit, false},
    };
    SetPlayer({}, 1);
    for (const Case& c : cases) {
        SetBoss(c.points);
        EXPECT_EQ(ConfirmPlayerWork::IsArrivesUpLevel(), c.rises) << c.name;
    }
}

} // namespace
