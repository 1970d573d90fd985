// Whom the player meets at the bar (roster size, the people walking the map, the boss) and
// whether the person can be hired once the evening's bill is paid.
#include "characters/character_manager.hpp"
#include "characters/player_manager.hpp"
#include "dialogue/event_text_file.hpp"
#include "engine/base/random.hpp"
#include "field/bar_collision.hpp"
#include "field/building_visit.hpp"
#include "support/game_test.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using BAR = EventTextFile::BAR_STATE;

// The tests fill the shared roster through add and then draw visits from ChooseTarget, either many
// at a time through meet or singly where the created person matters. Role 0 stands for someone
// outside the company and 1 for a member.
class BarCollisionTest : public kigyo::test::GameTest {
protected:
    static CharacterManager& roster() { return *CharacterManager::GetInstance(); }
    static void add(const std::string& name, int role = 0) {
        CharacterData d;
        d.Name = name;
        d.Role = role;
        roster().CharacterStatuses.emplace_back(d);
        // Saved after each addition, so the stored roster keeps step with the one in memory.
        roster().Save();
    }
    // The names met (and created) in `draws` visits, each on a fresh copy of the roster.
    std::multiset<std::string> meet(int draws, const std::vector<std::string>& walkers = {}) {
        const std::vector<CharacterStatus> start = roster().CharacterStatuses;
        std::multiset<std::string> met;
        for (int i = 0; i < draws; ++i) {
            // A visit may append a new person. Without this reset the roster would grow from draw
            // to draw, shifting the odds and in time reaching the rule for fifty.
            roster().CharacterStatuses = start;
            const BarCollision::Visit v = BarCollision::ChooseTarget(walkers, PlayerManager::BossName);
            const bool known = v.path == BAR::BAR_ALREADYCHARA;
            EXPECT_EQ(v.upFavoriteValue, known ? 2 : 1);
            EXPECT_EQ(known, roster().CharacterStatuses.size() == start.size())
                << "only new people are created";
            // People just created are counted under one label, since the tests do not know their
            // names beforehand.
            met.insert(known ? v.target.Mydata.Name : "(new)");
        }
        // Only the list in memory is put back here; the stored roster is not written again.
        roster().CharacterStatuses = start;
        return met;
    }
};

TEST_F(BarCollisionTest, WithNobodyAvailableSomeoneNewIsMet) {
    // An empty roster, company members only, the boss alone, walkers only.
    EXPECT_EQ(meet(12).count("(new)"), 12u);
    add("A田", 1);
    // Added with role 0 like any acquaintance, so it is the name passed to ChooseTarget that keeps
    // the boss out.
    add(PlayerManager::BossName);
    add("B村");
    const auto met = meet(30, {"B村"});
    EXPECT_EQ(met.count("(new)"), 30u) << "members, the boss and walkers are not met";
}

TEST_F(BarCollisionTest, BelowFiftyAKnownPersonIsMetTwoTimesInThree) {
    add("A田");
    add("B村");
    add("C山", 1);
    // A fixed seed keeps the shares below from varying between runs.
    eng::Random::seed(5);
    const auto met = meet(300, {"B村"});
    EXPECT_EQ(met.count("B村"), 0u);
    EXPECT_EQ(met.count("C山"), 0u);
    // Of 300 visits about 200 should meet this person; the tolerance of 0.08 allows 24 either way,
    // so 176 to 224 pass.
    EXPECT_NEAR(double(met.count("A田")) / 300, 2.0 / 3, 0.08);
    EXPECT_NEAR(double(met.count("(new)")) / 300, 1.0 / 3, 0.08);
}

TEST_F(BarCollisionTest, AtFiftyWalkersAreMetAndANewPersonOnlyWhenEveryoneWorksForTheCompany) {
    // 49 members and the one acquaintance added next make exactly 50, the size at which the rule
    // changes.
    for (int i = 0; i < 49; ++i)
        add("社員" + std::to_string(i), 1);
    add("D藤"); // walking the map, but at 50 that no longer keeps the person away
    const auto met = meet(20, {"D藤"});
    EXPECT_EQ(met.count("D藤"), 20u);

    // The last entry is still the acquaintance, because meet restored the list. Turning that
    // person into a member leaves all 50 working for the company.
    roster().CharacterStatuses.back().Mydata.Role = 1;
    roster().Save();
    const BarCollision::Visit v = BarCollision::ChooseTarget({}, PlayerManager::BossName);
    EXPECT_EQ(v.path, BAR::BAR_NEWCHARA);
    EXPECT_EQ(v.upFavoriteValue, 1);
    EXPECT_EQ(roster().CharacterStatuses.size(), 51u);
    EXPECT_EQ(CharacterDataController::GetCharacters().size(), 51u) << "stored before the meeting";
    // The person created is appended at the end of the roster, and the visit's target is that same
    // person.
    EXPECT_EQ(v.target.Mydata.Name, roster().CharacterStatuses.back().Mydata.Name);
}

TEST_F(BarCollisionTest, ThePayMustFitBesideTheBillAndTwoThousandYen) {
    CharacterData d;
    d.Name = "E岡";
    CharacterStatus willing(d);
    willing.Mydata.Ability[std::size_t(AbilityNumber::Favorite)] = CharacterData::AbilityMax;
    willing.SetLevel(false);
    CharacterStatus unwilling(d);
    unwilling.SetLevel(false);
    // The cases below rest on one person who agrees to join and one who does not, so both are
    // confirmed first.
    ASSERT_TRUE(willing.ApprovalJoinCompany());
    ASSERT_FALSE(unwilling.ApprovalJoinCompany());
    const int pay = willing.GetCharacterPay();
    struct Case {
        const CharacterStatus* who;
        int money, bill;
        bool hireable;
    };
    // Money plus the bill, less the pay, must be strictly above 2000. With a bill of -3000, pay +
    // 5001 leaves 2001 and passes, while pay + 5000 leaves exactly 2000 and fails. The last row
    // has ten times the pay at hand but a person who will not join.
    for (const Case& c : {Case{&willing, pay + 2001, 0, true}, Case{&willing, pay + 2000, 0, false},
                          Case{&willing, pay + 5001, -3000, true}, Case{&willing, pay + 5000, -3000, false},
                          Case{&unwilling, pay * 10, 0, false}}) {
        SCOPED_TRACE(std::to_string(c.money) + " " + std::to_string(c.bill));
        EXPECT_EQ(BarCollision::Hireable(*c.who, c.money, c.bill), c.hireable);
    }
}

TEST_F(BarCollisionTest, TheMeetingScriptsCarryTheEveningsBill) {
    // The bill is looked up from the script's path and is negative because the player pays it;
    // both meeting scripts carry the same amount.
    EXPECT_EQ(BuildingVisit::PendingPlayerMoney(EventTextFile::GetTextPath(BAR::BAR_NEWCHARA)), -3000);
    EXPECT_EQ(BuildingVisit::PendingPlayerMoney(EventTextFile::GetTextPath(BAR::BAR_ALREADYCHARA)), -3000);
    EXPECT_EQ(BuildingVisit::PendingPlayerMoney(EventTextFile::GetTextPath(BAR::BAR_YES)), 0);
    // A path with no script behind it counts as no bill.
    EXPECT_EQ(BuildingVisit::PendingPlayerMoney("SpeechText/NoSuchScript"), 0);
}

} // namespace
