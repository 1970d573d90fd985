/*
 * Checks which dispatch partners are open to the player, how many staff each takes and who may go.
 * BusinessDatas holds the open partners with the rank as index: slot 0 depends on the former boss,
 * the later slots on the player's DispatchRank. Partners not yet open wait in
 * businessDataJson.DataArray, and UpdateArray moves the front one over. Enabling the manager loads
 * the table and settles the slots from the player and roster of that moment, so those must be set
 * up first.
 */
#include "company/dispatch_manager.hpp"

#include "app/game_boot.hpp"
#include "characters/characters_support.hpp"
#include "engine/base/log.hpp"
#include "engine/io/files.hpp"
#include "events/confirm_player_work.hpp"

#include <gtest/gtest.h>

using namespace kigyo::test;

namespace {

class DispatchManagerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        GameBoot::RegisterScreens(); // the boss state comes from the work checks, wired at boot
        UseCharacterFixtures();
    }
    // A roster with the former boss "T口" at the given Favorite level (0: no boss).
    static void Boss(int favoriteLevel) {
        // Level 0 adds nobody, which gives the case of a roster without the boss.
        if (favoriteLevel > 0) AddToRoster(Person("T口", {{AbilityNumber::Favorite, favoriteLevel}}));
    }
    // An empty slot becomes "-" instead of being skipped, so a position in the result is still the
    // rank.
    static std::vector<std::string> OpenNames(const DispatchManager& d) {
        std::vector<std::string> out;
        for (const auto& e : d.BusinessDatas)
            out.push_back(e ? e->Name + ":" + std::to_string(e->Price) : "-");
        return out;
    }
};

TEST_F(DispatchManagerTest, TheFirstDealDependsOnTheFormerBoss) {
    struct Case {
        int standing, bossLevel;
        ConfirmPlayerWork::BOSS_STATE state;
        int price; // of the first partner; −1 when it is not offered
    } cases[] = {
        {1, 0, ConfirmPlayerWork::Normal, -1},                                        // no boss in the roster
        {1, 5, ConfirmPlayerWork::Normal, -1},  {1, 6, ConfirmPlayerWork::Good, 100}, // the cheaper deal
        {1, 9, ConfirmPlayerWork::Good, 100},   {2, 10, ConfirmPlayerWork::VeryGood, 150}, // the better deal
        {0, 12, ConfirmPlayerWork::Normal, -1}, // the player has quit
    };
    for (const auto& c : cases) {
        // The roster is shared through the singleton, so the boss of the round before has to go
        // before a new one is added.
        CharacterManager::GetInstance()->CharacterStatuses.clear();
        Boss(c.bossLevel);
        SetPlayer({}, c.standing);
        EXPECT_EQ(ConfirmPlayerWork::GetBossState(), c.state) << c.bossLevel;
        // A new manager for each case, attached after player and roster are set, because enabling
        // one a second time does not reload.
        auto& d = *AttachToGame<DispatchManager>();
        d.SetEnabled(true);
        const std::string first = c.price < 0 ? "-" : "ハジメノ会社:" + std::to_string(c.price);
        EXPECT_EQ(OpenNames(d), std::vector<std::string>{first}) << c.bossLevel;
        // The first partner is not among those waiting, so the count is 5 whether or not it is
        // offered.
        EXPECT_EQ(d.businessDataJson.DataArray.size(), 5u);
        EXPECT_EQ(d.GetBusinessNameToPrice("ハジメノ会社"), c.price);
    }
}

TEST_F(DispatchManagerTest, TheRankOpensPartnersInRankOrder) {
    SetPlayer({{AbilityNumber::Sales, 4}, {AbilityNumber::Technique, 5}}, 2);
    PlayerManager::GetInstance()->DispatchRank = "Two";
    auto& d = *AttachToGame<DispatchManager>();
    d.SetEnabled(true);
    // Rank "Two" opens slots 1 and 2. Slot 0 is there but empty, as the roster has no former boss.
    EXPECT_EQ(OpenNames(d), (std::vector<std::string>{"-", "T社:120", "B社:160"}));
    EXPECT_EQ(d.GetBusinessNameToPrice("B社"), 160);
    // M社 is in the table but not open, and gives the same -1 as a name that is not in it.
    EXPECT_EQ(d.GetBusinessNameToPrice("M社"), -1);
    EXPECT_EQ(d.GetBusinessNameToPrice("どこか"), -1);
    EXPECT_EQ(d.GetBusinessStrRankToData("One")->Name, "T社");
    EXPECT_EQ(d.GetBusinessNameToData("B社")->Condition, 10);
    EXPECT_FALSE(d.GetBusinessStateRankToData(3).has_value());

    // Sales 4 + Technique 5 = 9 does not reach M社 (14); 14 does, and selling opens it.
    EXPECT_FALSE(d.IsNextBusinessCondition(4, 5));
    EXPECT_TRUE(d.IsNextBusinessCondition(9, 5));
    d.UpdateArray();
    EXPECT_EQ(OpenNames(d).back(), "M社:200");
    EXPECT_EQ(d.businessDataJson.DataArray.front().Name, "Y社");
    // M社 is already taken out, so these two calls open Y社 and the last partner and leave nothing
    // waiting.
    d.UpdateArray();
    d.UpdateArray();
    EXPECT_TRUE(d.businessDataJson.DataArray.empty());
    EXPECT_FALSE(d.IsNextBusinessCondition(99, 99));
    d.UpdateArray(); // nothing left to open
    // Slot 0 and the five partners; the call on an empty queue added no slot.
    EXPECT_EQ(d.BusinessDatas.size(), 6u);

    // Enabling again does not reload.
    d.SetEnabled(false);
    d.SetEnabled(true);
    EXPECT_EQ(d.BusinessDatas.size(), 6u);
}

TEST_F(DispatchManagerTest, StaffSizeByThePlayersLead) {
    SetPlayer({{AbilityNumber::Sales, 4}, {AbilityNumber::Technique, 5}}, 2);
    DispatchManager d;
    // The player's Sales 4 + Technique 5 = 9 is set against the condition. Meeting it exactly
    // gives 2 staff and each point above adds 2, up to 10: condition 7 leaves 2 points, so 2 + 2 ×
    // 2 = 6, and condition 1 leaves 8 but stays at 10. Falling short, as with 10 or 12, gives 0.
    struct Case {
        int condition, staff;
    } cases[] = {{7, 6}, {12, 0}, {9, 2}, {10, 0}, {8, 4}, {5, 10}, {1, 10}};
    for (const auto& c : cases) {
        // Filled by hand, so the table file plays no part in this test.
        d.BusinessDatas = {std::nullopt, BusinessData{"T社", 1, c.condition, 100}};
        EXPECT_EQ(d.GetDispatchPossibleNum(1), c.staff) << "condition " << c.condition;
    }
    // Slot 0 is empty and rank 4 lies past the two slots; both must give 0 instead of reading a
    // partner.
    EXPECT_EQ(d.GetDispatchPossibleNum(0), 0);
    EXPECT_EQ(d.GetDispatchPossibleNum(4), 0);
}

TEST_F(DispatchManagerTest, WhoQualifiesForAPartner) {
    const CharacterStatus s(Person("A田", {{AbilityNumber::Sales, 6}, {AbilityNumber::Technique, 4}}));
    // Sales 6 + Technique 4 = 10, so a sum equal to the condition is enough and 11 is out of
    // reach.
    EXPECT_TRUE(DispatchManager::CanCharacterGoToDispatch(10, s.Level));
    EXPECT_FALSE(DispatchManager::CanCharacterGoToDispatch(11, s.Level));
    EXPECT_TRUE(DispatchManager::CanCharacterGoToDispatch(BusinessData{"T社", 1, 6, 120}, s.Level));
}

TEST_F(DispatchManagerTest, RankNames) {
    // Rank 0 stands for no rank, and names outside One to Five fall back to it, the empty one
    // included.
    const std::pair<const char*, int> cases[] = {{"", 0},      {"None", 0}, {"One", 1},
                                                 {"Three", 3}, {"Five", 5}, {"Six", 0}};
    for (auto [name, rank] : cases)
        EXPECT_EQ(DispatchManager::GetBusinessStrRankToStateRank(name), rank) << name;
    EXPECT_EQ(DispatchManager::GetBusinessRankToStr(4), "Four");
    EXPECT_EQ(DispatchManager::GetBusinessRankToStr(6), "");
    EXPECT_EQ(DispatchManager::BusinessNameIndex("E社"), 5);
    EXPECT_EQ(DispatchManager::BusinessNameIndex("サエナイ会社"), -1);
}

TEST_F(DispatchManagerTest, FormerPartnerNamesAreRenamedAtCreation) {
    AddToRoster(Person("A田", {}, 1)).Mydata.BusinessName = "サエナイ会社";
    AddToRoster(Person("B田", {}, 1)).Mydata.BusinessName = "T社";
    auto& d = *AttachToGame<DispatchManager>();
    EXPECT_EQ(DispatchManager::Instance, &d);
    DestroyAndStep(d);
    EXPECT_EQ(DispatchManager::Instance, nullptr);
    // Reads the roster again after the manager is gone, so the new name must have been saved and
    // not just changed in memory.
    CharacterManager::InitInstance();
    const auto* roster = CharacterManager::GetInstance();
    EXPECT_EQ(roster->Find("A田")->Mydata.BusinessName, "ハジメノ会社");
    EXPECT_EQ(roster->Find("B田")->Mydata.BusinessName, "T社");
}

TEST_F(DispatchManagerTest, AMissingOrDamagedTableOpensNothing) {
    eng::Assets::setRoot(dataDir());
    SetPlayer({}, 2);
    PlayerManager::GetInstance()->DispatchRank = "Three";
    auto& d = *AttachToGame<DispatchManager>();
    d.SetEnabled(true);
    // Without a table the rank "Three" opens nothing, and just the boss's empty slot remains.
    EXPECT_EQ(OpenNames(d), std::vector<std::string>{"-"});
    EXPECT_FALSE(d.IsNextBusinessCondition(99, 99));

    // Three kinds of damage in valid JSON: a rank out of range, a rank that is not a number and an
    // entry that is not an object. None may become a partner or stop the loading.
    ASSERT_TRUE(
        eng::files::writeAtomic(dataDir() / "Data" / "BusinessData.json",
                                R"({"DataArray":[{"Name":"T社","Rank":9},{"Name":"B社","Rank":"x"},5]})"));
    DispatchManager e;
    e.LoadBusinessData();
    EXPECT_EQ(OpenNames(e), (std::vector<std::string>{"-"}));
}

TEST_F(DispatchManagerTest, DispatchesTheFileCannotHoldAreReleasedAtLoading) {
    // Sales 4 + Technique 5: T社 (condition 6) takes 8, B社 is locked at rank One.
    SetPlayer({{AbilityNumber::Sales, 4}, {AbilityNumber::Technique, 5}}, 2);
    PlayerManager::GetInstance()->DispatchRank = "One";
    // T社 has room for 2 + 2 × (9 - 6) = 8, so of these ten T0 to T7 keep their place and T8 and T9
    // lose it: roster order decides.
    for (int i = 0; i < 10; ++i)
        AddToRoster(Person("T" + std::to_string(i), {}, 1)).Mydata.BusinessName = "T社";
    AddToRoster(Person("B", {}, 1)).Mydata.BusinessName = "B社";
    AddToRoster(Person("U", {}, 1)).Mydata.BusinessName = "どこか";
    AddToRoster(Person("N", {}, 0)).Mydata.BusinessName = "T社";
    auto& d = *AttachToGame<DispatchManager>();
    d.SetEnabled(true);
    CharacterManager::InitInstance(); // read back what was saved
    // Fetches the manager at each call, so it reads the roster as loaded by the InitInstance
    // above.
    const auto work = [](const char* name) {
        return CharacterManager::GetInstance()->Find(name)->Mydata.BusinessName;
    };
    for (const char* kept : {"T0", "T7"})
        EXPECT_EQ(work(kept), "T社") << kept;
    // T8 and T9 are over the staff size, B is at a partner not yet open, U at an unknown one, and
    // N has role 0 and so is not an employee.
    for (const char* released : {"T8", "T9", "B", "U", "N"})
        EXPECT_EQ(work(released), "") << released;
    EXPECT_TRUE(eng::Log::contains("T9 is beyond the staff size of T社", eng::LogLevel::Warning));
}

TEST_F(DispatchManagerTest, TheGamesTableHasTheExpectedShape) {
    eng::Assets::setRoot(KIGYO_TEST_ASSETS);
    if (!eng::Assets::locate(DispatchManager::BusinessDataPath))
        GTEST_SKIP() << "the table is not written yet";
    // Level 10 brings the boss's deal into slot 0; without it the check that every slot holds a
    // partner would fail at index 0.
    Boss(10);
    SetPlayer({}, 2);
    PlayerManager::GetInstance()->DispatchRank = "Five";
    DispatchManager d;
    d.SetEnabled(true);
    ASSERT_EQ(d.BusinessDatas.size(), 6u);
    for (std::size_t i = 0; i < d.BusinessDatas.size(); ++i) {
        ASSERT_TRUE(d.BusinessDatas[i].has_value()) << i;
        // Slot, name list and Rank must agree, since the manager uses the rank as an index. A
        // table written in another order fails here.
        EXPECT_EQ(d.BusinessDatas[i]->Name, DispatchManager::BusinessName[i]);
        EXPECT_EQ(d.BusinessDatas[i]->Rank, static_cast<int>(i));
    }
}

} // namespace
