/*
 * Covers what belongs to the player alone: drinking, mahjong, weekly recovery, the employee limit,
 * the monthly expense and the stored rank and record. Each test sets points, health or money
 * directly on the live record, refreshes the levels where needed, calls the manager and compares
 * the outcome. Drinking and mahjong share one entrance, UpdateAbility with the drinking ability,
 * where the value passed selects what happens. Tests that care about saving drop the instance and
 * load it again.
 */
#include "characters/player_manager.hpp"

#include "characters/characters_support.hpp"
#include "company/dispatch_manager.hpp"
#include "engine/base/log.hpp"
#include "engine/base/random.hpp"
#include "engine/io/prefs.hpp"

#include <gtest/gtest.h>
#include <set>

using namespace kigyo::test;

namespace {

class PlayerManagerTest : public GameTest {
protected:
    PlayerManager* player = nullptr;
    void SetUp() override {
        GameTest::SetUp();
        player = PlayerManager::GetInstance();
    }
    // Returns a reference into the live record, so tests can assign through it. Levels do not
    // follow such a write until CheckMyLevel is called.
    int& Points(AbilityNumber a) {
        return player->Mystatus.Mydata.Ability[static_cast<std::size_t>(ToIndex(a))];
    }
};

TEST_F(PlayerManagerTest, SmallDrinksOnlyUseCapacity) {
    player->LiquorStack = 6;
    // A small drink takes 5 from the capacity and has no other effect. The result may go below
    // zero: 6, then 1, then -4.
    player->DrinkLiquor(1);
    EXPECT_EQ(player->LiquorStack, 1);
    player->DrinkLiquor(1);
    EXPECT_EQ(player->LiquorStack, -4);
    EXPECT_EQ(Points(AbilityNumber::LiquorPower), 0);
    EXPECT_EQ(player->Mystatus.Mydata.Physicalhelth, 0);
}

TEST_F(PlayerManagerTest, DrinkingOverAndWithinCapacity) {
    struct Case {
        int stack, level, fatigue, strain;
        int fatigue2, strain2, gain;
    } cases[] = {
        {3, 6, 10, 10, 26, 10, 3}, // over capacity: +20 − 2·⌊6/3⌋, +3 points
        {5, 6, 10, 10, 13, 9, 1},  // within: +5 − 2, strain −1, +1 point
        {9, 15, 0, 0, 0, 0, 1},    // a strong drinker tires no more
        {0, 1, 95, 0, 100, 0, 3},  // fatigue is clamped
    };
    // A drink takes 5 from the stack, so 3 left means over capacity and 5 left still fits. Being
    // over costs 20 fatigue less 2 per three levels; fitting in costs 5 less 1 per three levels,
    // which reaches 0 at level 15.
    for (const auto& c : cases) {
        Points(AbilityNumber::LiquorPower) = PointsForLevel(c.level);
        // Needed because the points were written directly, and both the fatigue and the refill
        // depend on the level.
        player->CheckMyLevel();
        player->Mystatus.Mydata.Physicalhelth = c.fatigue;
        player->Mystatus.Mydata.Mentalhelth = c.strain;
        player->LiquorStack = c.stack;
        // The 2 marks a drink and is not the number of points gained, which is 3 or 1 depending on
        // capacity.
        player->UpdateAbility(AbilityNumber::LiquorPower, 2);
        EXPECT_EQ(player->Mystatus.Mydata.Physicalhelth, c.fatigue2) << c.stack << "/" << c.level;
        EXPECT_EQ(player->Mystatus.Mydata.Mentalhelth, c.strain2) << c.stack << "/" << c.level;
        EXPECT_EQ(Points(AbilityNumber::LiquorPower), std::min(PointsForLevel(c.level) + c.gain, 165));
        // The stack is refilled to the level after the gain: in the last case 0 + 3 points make
        // level 3, so the stack becomes 3 and not 1.
        EXPECT_EQ(player->LiquorStack, player->Mystatus.LevelOf(AbilityNumber::LiquorPower));
    }
}

// A drink recalculates the levels, and it has to do so as for the player; otherwise the two bonus
// levels on Technique would be lost until the next refresh.
TEST_F(PlayerManagerTest, DrinkingKeepsTheItemBonuses) {
    eng::Prefs::setInt("Technique", 1);
    player->CheckMyLevel();
    ASSERT_EQ(player->Mystatus.LevelOf(AbilityNumber::Technique), 3);
    player->UpdateAbility(AbilityNumber::LiquorPower, 2);
    EXPECT_EQ(player->Mystatus.LevelOf(AbilityNumber::Technique), 3);
}

TEST_F(PlayerManagerTest, MahjongOddsFollowTheSkillLevel) {
    // Level → win chance (c − 1)/100 with c = clamp(5L, 25, 75).
    const std::pair<int, double> levels[] = {{1, 0.24}, {5, 0.24}, {8, 0.39}, {15, 0.74}, {17, 0.74}};
    // A fixed seed makes the counts repeat from run to run.
    eng::Random::seed(20240601);
    // At level 8, c = 40 gives 0.39. Level 1 is lifted to c = 25, and levels 15 and 17 meet at the
    // upper limit of 75; 17 is level 15 with the item bonus.
    for (auto [level, chance] : levels) {
        constexpr int kGames = 40000;
        int wins = 0;
        for (int i = 0; i < kGames; ++i) {
            const MahjongRoll roll = PlayerManager::RollMahjong(level);
            ASSERT_GE(roll.A, level);
            ASSERT_LE(roll.A, 2 * level);
            wins += roll.Win ? 1 : 0;
        }
        // 0.015 is more than six standard deviations here.
        EXPECT_NEAR(static_cast<double>(wins) / kGames, chance, 0.015) << "level " << level;
    }
}

TEST_F(PlayerManagerTest, MahjongAtLevelTwoPaysAndCostsTheStatedAmounts) {
    std::set<int> wins, losses;
    for (int i = 0; i < 60; ++i) {
        // Reset for each game, since the gains would change the level: a loss adds 2 points to the
        // 1 of level 2, and 3 points are already level 3.
        Points(AbilityNumber::MahjongPower) = PointsForLevel(2);
        player->CheckMyLevel();
        player->Mystatus.Mydata.Money = 100000;
        player->Mystatus.Mydata.Mentalhelth = 50;
        // The count carries over from game to game, so it is read before each one and compared as
        // a difference.
        const int count = eng::Prefs::getInt("Mahjong", 0);
        const MahjongOutcome o = player->MahjongFight();
        const int money = player->Mystatus.Mydata.Money - 100000;
        EXPECT_EQ(money, o.Money);
        // A win relieves strain by 10, teaches 1 point and is counted; a loss adds 10 strain,
        // teaches 2 points and is not counted.
        if (o.Win) {
            wins.insert(money);
            EXPECT_EQ(player->Mystatus.Mydata.Mentalhelth, 40);
            EXPECT_EQ(Points(AbilityNumber::MahjongPower), PointsForLevel(2) + 1);
            EXPECT_EQ(eng::Prefs::getInt("Mahjong", 0), count + 1);
        } else {
            losses.insert(-money);
            EXPECT_EQ(player->Mystatus.Mydata.Mentalhelth, 60);
            EXPECT_EQ(Points(AbilityNumber::MahjongPower), PointsForLevel(2) + 2);
            EXPECT_EQ(eng::Prefs::getInt("Mahjong", 0), count);
        }
    }
    EXPECT_EQ(wins, (std::set<int>{9000, 10000, 11000}));
    EXPECT_EQ(losses, (std::set<int>{4000, 5000}));
}

TEST_F(PlayerManagerTest, MahjongIsSavedAndHandedToTheContinuation) {
    std::vector<MahjongOutcome> seen;
    // Stands in for the screen that shows a game, so the test can see which outcome was handed
    // over.
    PlayerManager::MahjongPresentation = [&](const MahjongOutcome& o) { seen.push_back(o); };
    // The parlour enters a game through the drinking ability with the value 3.
    CharacterManager::GetInstance()->UpdateAbility("{username}", AbilityNumber::LiquorPower, 3);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(player->LiquorStack, 1); // not a drink
    // Amounts are whole thousands, so the text is the number of thousands followed by a fixed
    // ",000". A loss is stored as a negative amount and shown as a positive one.
    const std::string amount = seen[0].Win
                                   ? std::to_string(seen[0].Money / 1000) + ",000円勝った！"
                                   : std::to_string(-seen[0].Money / 1000) + ",000円\n負けてしまった・・・。";
    EXPECT_EQ(seen[0].ResultText, amount);
    EXPECT_STREQ(MahjongOutcome::Speaker, "Y口");

    const CharacterData after = player->Mystatus.Mydata;
    // The reloaded record must equal the one in memory, which shows that money, strain and points
    // were saved without a further call.
    PlayerManager::InitInstance();
    EXPECT_EQ(PlayerManager::GetInstance()->Mystatus.Mydata, after);

    int direct = 0;
    PlayerManager::GetInstance()->MahjongFight([&](const MahjongOutcome&) { ++direct; });
    EXPECT_EQ(direct, 1);
    EXPECT_EQ(seen.size(), 1u); // an explicit continuation replaces the presentation
}

TEST_F(PlayerManagerTest, WeeklyHealthRecovery) {
    // Fatigue f loses a quarter, rounded down: 49 − 12 = 37. Strain is worked out from the fatigue
    // before recovery: 40 and 30 give 30 + 4 − 3 = 31, where the reduced fatigue of 30 would give
    // 30. The result stops at 100, as in the case that adds up to 110.
    struct Case {
        int f, s, f2, s2;
    } cases[] = {
        {40, 30, 30, 31}, // below 50: strain + ⌊F/10⌋ − ⌊S/10⌋
        {80, 50, 60, 61}, // from 50: strain + ⌊F/5⌋ − ⌊S/10⌋
        {0, 100, 0, 90},  {100, 100, 75, 100}, {49, 9, 37, 13},
    };
    for (const auto& c : cases) {
        player->Mystatus.Mydata.Physicalhelth = c.f;
        player->Mystatus.Mydata.Mentalhelth = c.s;
        player->RefreshHealth();
        EXPECT_EQ(player->Mystatus.Mydata.Physicalhelth, c.f2) << c.f << "/" << c.s;
        EXPECT_EQ(player->Mystatus.Mydata.Mentalhelth, c.s2) << c.f << "/" << c.s;
    }
}

TEST_F(PlayerManagerTest, EmployeeLimitByLeadership) {
    // The numbers fit 2 × level + 4 × ⌊level / 3⌋, so each third level brings a jump: level 5
    // allows 14 and level 6 allows 20.
    const std::pair<int, int> cases[] = {{1, 2}, {2, 4}, {3, 10}, {4, 12}, {5, 14}, {6, 20}, {15, 50}};
    for (auto [level, limit] : cases) {
        SetPlayer({{AbilityNumber::Leadership, level}});
        EXPECT_EQ(player->GetLimitEmployeeNum(), limit) << "level " << level;
    }
    // The item lifts the level from 15 to 17, and the limit follows it past the normal maximum: 34
    // + 20 = 54.
    eng::Prefs::setInt("Leadership", 1);
    player->CheckMyLevel();
    EXPECT_EQ(player->GetLimitEmployeeNum(), 54);
}

TEST_F(PlayerManagerTest, MonthlyExpenseFollowsTheBalance) {
    UseCharacterFixtures();
    SetPlayer({}, 2);
    player->DispatchRank = "Four";
    auto& dispatch = *AttachToGame<DispatchManager>();
    dispatch.SetEnabled(true);
    // Two dispatched members at Y社 (price 260) and one idle at 158,000: M = 1,402,000 → base 133.
    for (const char* name : {"A田", "B田"}) {
        auto& c = AddToRoster(Person(name, {}, 1));
        c.Mydata.BusinessName = "Y社";
        c.Mydata.Daydata = DayDate(5);
    }
    AddToRoster(Person("C田", {}, 1));
    // Confirms the balance the expected expense is built on before the random part is tested.
    ASSERT_EQ(CharacterManager::GetInstance()->GetEmployeeMoney(), 2 * 780000 - 158000);

    std::set<int> extras;
    // The expense is the base of 133 thousand plus a random 0 to 66 thousand. Many draws are
    // needed because both ends of that range have to occur.
    for (int i = 0; i < 3000; ++i) {
        const int cost = player->GetManagementCost();
        ASSERT_EQ(cost % 1000, 0);
        ASSERT_GE(cost / 1000 - 133, 0);
        ASSERT_LE(cost / 1000 - 133, 66);
        extras.insert(cost / 1000 - 133);
    }
    EXPECT_TRUE(extras.count(0) && extras.count(66)) << "both ends occur";

    // A company that earns less than its living costs pays nothing.
    for (auto& c : CharacterManager::GetInstance()->CharacterStatuses)
        c.Mydata.BusinessName.clear();
    // With no partners left, all three members only cost money and the balance turns negative.
    EXPECT_EQ(player->GetManagementCost(), 0);
}

TEST_F(PlayerManagerTest, PayingTheExpense) {
    player->Mystatus.Mydata.Money = 100000;
    std::function<void()> behind;
    std::string shown;
    const std::string text =
        player->ManagementCostPay(53000, [&](const std::string& t, std::function<void()> act) {
            shown = t;
            behind = std::move(act);
        });
    EXPECT_EQ(shown, text);
    bool known = false;
    // The opening is picked from a table, so the text is compared with every possible opening.
    for (const char* opening : PlayerManager::Expense)
        known |= text == std::string(opening) + "費用、53,000円を支払った";
    EXPECT_TRUE(known) << text;
    EXPECT_EQ(player->Mystatus.Mydata.Money, 100000); // paid only behind the curtain
    behind();
    EXPECT_EQ(player->Mystatus.Mydata.Money, 47000);
    PlayerManager::InitInstance();
    EXPECT_EQ(PlayerManager::GetInstance()->Mystatus.Mydata.Money, 47000);

    // Without a callback the payment happens at once. 47000 does not cover 60000, so the missing
    // 13000 goes to Debt as a negative amount.
    PlayerManager::GetInstance()->ManagementCostPay(60000);
    EXPECT_EQ(PlayerManager::GetInstance()->Mystatus.Mydata.Money, 0);
    EXPECT_EQ(PlayerManager::GetInstance()->Mystatus.Mydata.Debt, -13000);
}

TEST_F(PlayerManagerTest, DispatchRankIsStoredByName) {
    player->UpdateDispatchRank(DispatchManager::GetBusinessRankToStr(DispatchManager::Five));
    // The empty name must leave the rank from the call before untouched, both in memory and in the
    // file.
    player->UpdateDispatchRank(""); // no name: ignored
    PlayerManager::InitInstance();
    EXPECT_EQ(PlayerManager::GetInstance()->DispatchRank, "Five");
}

TEST_F(PlayerManagerTest, SaveSlotRecordReplacesThePlayerWithoutWriting) {
    CharacterData d = Person("次郎", {{AbilityNumber::Charisma, 4}}, 2);
    player->LoadData(CharacterStatus(d, true), "One");
    EXPECT_EQ(player->Mystatus.Mydata.Name, "次郎");
    // The levels must fit the loaded record straight away, with no CheckMyLevel call by the
    // loader's user.
    EXPECT_EQ(player->Mystatus.LevelOf(AbilityNumber::Charisma), 4);
    EXPECT_EQ(player->DispatchRank, "One");
    PlayerManager::InitInstance();
    // The name is empty again after a reload, so loading a slot changed only the instance in
    // memory.
    EXPECT_EQ(PlayerManager::GetInstance()->Mystatus.Mydata.Name, "");
}

TEST_F(PlayerManagerTest, SnapshotShowsTheSerialisedRecord) {
    const eng::Json j = player->Snapshot();
    // The nested record has to match the status's own JSON, so both forms come from the same
    // conversion rules.
    EXPECT_EQ(j["Mystatus"], eng::Json(player->Mystatus));
    EXPECT_EQ(j["Mystatus"]["Mydata"]["Money"], 100000);
    EXPECT_EQ(j["AditionalEvent"], "退職");
}

} // namespace
