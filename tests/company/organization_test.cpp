// The company tree's rules: role and boss choices, applying a change consistently, the chart's
// pre-order, and the repair of broken relations read from a file.
#include "company/organization.hpp"

#include "characters/characters_support.hpp"

#include <gtest/gtest.h>

using namespace kigyo::test;

namespace {

CharacterStatus M(const std::string& name, int role, const std::string& boss = "non", int charisma = 1,
                  int leadership = 1) {
    CharacterData d =
        Person(name, {{AbilityNumber::Charisma, charisma}, {AbilityNumber::Leadership, leadership}}, role);
    d.Boss = boss;
    return CharacterStatus(d);
}

std::string bossOf(const std::vector<CharacterStatus>& roster, const std::string& name) {
    for (const CharacterStatus& c : roster)
        if (c.Mydata.Name == name) return c.Mydata.Boss;
    return "?";
}

} // namespace

TEST(Organization, RoleChoicesFollowCharisma) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Organization::RoleChoices(5), (V{"社員"}));
    EXPECT_EQ(Organization::RoleChoices(6), (V{"リーダー", "社員"}));
    EXPECT_EQ(Organization::RoleChoices(9), (V{"マネージャー", "リーダー", "社員"}));
    EXPECT_EQ(Organization::RoleChoices(12), (V{"事業部長", "マネージャー", "リーダー", "社員"}));
}

TEST(Organization, BossChoicesAreHigherRolesWithRoomForOneMore) {
    // L1 has Leadership 3 (capacity 2 by the ⌊3/3⌋ + 1 rule, offered while it has at most 2).
    std::vector<CharacterStatus> roster{M("L1", 2, "non", 1, 3),
                                        M("D1", 4),
                                        M("E1", 1, "L1"),
                                        M("E2", 1, "L1"),
                                        M("M1", 3),
                                        M("E3", 1),
                                        M("L2", 2)};
    EXPECT_EQ(Organization::BossChoices(roster[5], roster),
              (std::vector<std::string>{"non", "D1", "M1", "L1", "L2"}));
    // The current boss comes first, then "non"; the boss is not offered twice.
    EXPECT_EQ(Organization::BossChoices(roster[2], roster),
              (std::vector<std::string>{"L1", "non", "D1", "M1", "L2"}));
    roster.push_back(M("E4", 1, "L1"));
    EXPECT_EQ(Organization::BossChoices(roster[5], roster),
              (std::vector<std::string>{"non", "D1", "M1", "L2"}))
        << "three reports: L1 is full";
}

TEST(Organization, ApplyingKeepsEveryBossAboveItsReports) {
    std::vector<CharacterStatus> roster{M("M1", 3), M("E1", 1, "M1"), M("E2", 1, "M1"), M("L1", 2),
                                        M("E3", 1, "L1")};
    // Demoting a manager releases every report.
    ASSERT_TRUE(Organization::Apply(roster, "M1", "社員", "non"));
    EXPECT_EQ(roster[0].Mydata.Role, 1);
    EXPECT_EQ(bossOf(roster, "E1"), "non");
    EXPECT_EQ(bossOf(roster, "E2"), "non");
    // Promoting an employee to the rank of its boss releases it from that boss.
    ASSERT_TRUE(Organization::Apply(roster, "E3", "リーダー", "L1"));
    EXPECT_EQ(roster[4].Mydata.Role, 2);
    EXPECT_EQ(bossOf(roster, "E3"), "non");
    // A boss of one's own boss is refused: L1 cannot report to E1 (an employee).
    ASSERT_TRUE(Organization::Apply(roster, "L1", "リーダー", "E1"));
    EXPECT_EQ(bossOf(roster, "L1"), "non");
    ASSERT_TRUE(Organization::Apply(roster, "E1", "社員", "L1"));
    EXPECT_EQ(bossOf(roster, "E1"), "L1");
    EXPECT_FALSE(Organization::Apply(roster, "誰か", "社員", "non"));
}

TEST(Organization, TheChartIsPreOrderWithTheLaterOfEqualsFirst) {
    const std::vector<CharacterStatus> roster{M("E1", 1, "M1"), M("M1", 3), M("E2", 1, "M1"), M("L1", 2),
                                              M("E3", 1, "L1"), M("X", 0),  M("D1", 4)};
    std::vector<std::string> lines;
    for (const Organization::ChartRow& r : Organization::ChartOrder(roster))
        lines.push_back(std::string(std::size_t(r.depth) * 2, ' ') + r.name + (r.hasChildren ? "+" : ""));
    EXPECT_EQ(lines, (std::vector<std::string>{"D1", "M1+", "  E2", "  E1", "L1+", "  E3"}));
    EXPECT_EQ(Organization::ChartText(roster[1], 0), "M1:マネージャー");
    EXPECT_EQ(Organization::ChartText(roster[0], 1), "  E1");
}

TEST(Organization, BrokenBossesFromAFileAreClearedAndTheChartNeverLoops) {
    std::vector<CharacterStatus> roster{
        M("A", 2, "B"),    // a loop: A and B report to each other at equal rank
        M("B", 2, "A"),    //
        M("C", 1, "C"),    // their own boss
        M("D", 1, "誰か"), // a boss who does not exist
        M("E", 1, "X"),    // a boss who is not a member
        M("X", 0, "A"),    // not a member, yet with a boss
        M("F", 3, "G"),    // a boss below
        M("G", 1, "F"),    // fine: F is above
    };
    // Before the repair the chart still lists every member once.
    EXPECT_EQ(Organization::ChartOrder(roster).size(), 7u);
    EXPECT_EQ(Organization::RepairBosses(roster), 7);
    for (const char* name : {"A", "B", "C", "D", "E", "X", "F"})
        EXPECT_EQ(bossOf(roster, name), "non") << name;
    EXPECT_EQ(bossOf(roster, "G"), "F");
    EXPECT_EQ(Organization::RepairBosses(roster), 0);
}
