// Which seasonal or milestone scene is due: the rows' conditions, the once-a-year and
// once-a-game memory, and the memory kept in the settings store and reset by a new game.
#include "events/season_scenes.hpp"

#include "engine/io/prefs.hpp"
#include "frame/prefs_utility.hpp"
#include "saves/save_data.hpp"
#include "saves/save_data_transfer.hpp"
#include "support/fresh_game.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The month counts from 1 here, with 0 for any month. An empty player or partner text leaves that
// condition out.
SeasonScene row(std::string name, int month, std::string player, std::string with) {
    SeasonScene s;
    s.Name = std::move(name);
    s.Script = "SpeechText/Season/" + s.Name;
    s.Month = month;
    s.Player = std::move(player);
    s.With = std::move(with);
    return s;
}

SeasonScenes::Facts employeeInApril() {
    SeasonScenes::Facts f;
    // Facts count months from 0, so 3 is April and matches a row with month 4.
    f.month = 3;
    f.employee = true;
    f.boss = "T口";
    return f;
}

// Most cases pair one row with facts that miss a single condition. The rows for members, leader
// and partner are then tried again with facts that meet them.
TEST(SeasonScenesTest, ARowPlaysOnlyWhenAllItsConditionsHold) {
    SeasonScene newYear = row("Shinnenkai", 1, SeasonScenes::President, SeasonScenes::Top);
    // Counts years from 1, while the facts count from 0: this row first matches when the facts'
    // year is 1.
    newYear.FromYear = 2;
    SeasonScene tenStaff = row("Staff10", 0, SeasonScenes::President, SeasonScenes::Top);
    tenStaff.Members = 10;
    SeasonScene leader = row("FirstLeader", 0, SeasonScenes::President, SeasonScenes::LeaderName);
    leader.Leader = true;
    SeasonScene partner = row("FirstPartner", 0, "", SeasonScenes::PartnerName);
    partner.Partner = true;

    // The month is left at its default, which matches January, so the new-year row fails in the
    // first year because of the year alone.
    SeasonScenes::Facts president;
    president.president = true;
    // One short of the ten that the staff row asks for.
    president.members = 9;
    president.top = "S本";
    SeasonScenes::Facts januaryOfYear2 = president;
    januaryOfYear2.year = 1;

    struct Case {
        const char* what;
        SeasonScene scene;
        SeasonScenes::Facts facts;
        std::string expected; // CharaName of the due scene; "-" for none
    };
    const std::vector<Case> cases{
        {"April, an employee, with the boss", row("Hanami", 4, SeasonScenes::Employee, SeasonScenes::Boss),
         employeeInApril(), "T口"},
        {"not in May", row("Hanami", 5, SeasonScenes::Employee, SeasonScenes::Boss), employeeInApril(), "-"},
        {"a president's row for an employee", row("Hanami", 4, SeasonScenes::President, SeasonScenes::Top),
         employeeInApril(), "-"},
        {"no month: any month, nobody named", row("Any", 0, "", ""), employeeInApril(), ""},
        {"a scene with nobody to play it with", row("Hanami", 4, SeasonScenes::Employee, SeasonScenes::Top),
         employeeInApril(), "-"},
        {"new-year party in the first year", newYear, president, "-"},
        {"new-year party in January of the second year", newYear, januaryOfYear2, "S本"},
        {"nine members are not ten", tenStaff, president, "-"},
        {"no leader yet", leader, president, "-"},
        {"nobody at a partner yet", partner, president, "-"},
    };
    for (const Case& c : cases) {
        // Each row is tried alone and with an empty memory, so neither order nor earlier scenes
        // can affect the result.
        const auto due = SeasonScenes::Next({c.scene}, c.facts, {});
        // An empty name is a valid result for a scene with nobody in it, so "-" is needed to mark
        // that no scene is due.
        EXPECT_EQ(due ? due->charaName : "-", c.expected) << c.what;
    }

    // The same president with ten members, a leader and a partner. The three rows refused above
    // become due, and each takes its name from a different fact: the top member, the leader or the
    // partner.
    SeasonScenes::Facts grown = president;
    grown.members = 10;
    grown.leader = "N塚";
    grown.partner = "K部";
    EXPECT_EQ(SeasonScenes::Next({tenStaff}, grown, {})->charaName, "S本");
    EXPECT_EQ(SeasonScenes::Next({leader}, grown, {})->charaName, "N塚");
    EXPECT_EQ(SeasonScenes::Next({partner}, grown, {})->charaName, "K部");
}

// The memory maps a scene's name to the year in which it was last played. A yearly scene is
// blocked only while that year equals the current one; for a milestone any entry blocks it for
// good.
TEST(SeasonScenesTest, AScenePlaysOnceAYearAndAMilestoneOnceAGame) {
    const SeasonScene hanami = row("Hanami", 4, SeasonScenes::Employee, SeasonScenes::Boss);
    SeasonScene milestone = row("FirstOne", 0, "", "");
    milestone.OncePerGame = true;
    SeasonScenes::Facts nextYear = employeeInApril();
    nextYear.year = 1;

    EXPECT_FALSE(SeasonScenes::Next({hanami}, employeeInApril(), {{"Hanami", 0}})) << "played this year";
    EXPECT_TRUE(SeasonScenes::Next({hanami}, nextYear, {{"Hanami", 0}})) << "played last year";
    EXPECT_FALSE(SeasonScenes::Next({milestone}, nextYear, {{"FirstOne", 0}}));

    // Rows of one name share the memory; the first due row wins.
    const SeasonScene other = row("Hanami", 4, "", "");
    // Both rows are due here. Comparing the script would not tell them apart, since both are built
    // from the same name, so it is the name that ties them together.
    const auto due = SeasonScenes::Next({hanami, other}, employeeInApril(), {});
    ASSERT_TRUE(due);
    EXPECT_EQ(due->script, hanami.Script);
    // One entry under the shared name blocks both rows, including the second, which has not been
    // chosen itself.
    EXPECT_FALSE(SeasonScenes::Next({hanami, other}, employeeInApril(), {{"Hanami", 0}}));
}

// Remembering a name again replaces its year, so "Hanami" ends with 1 and has a single entry. The
// memory is read back from the settings store, which is why the reset and the restore of a save
// take effect at once.
TEST(SeasonScenesTest, TheMemoryIsKeptAndANewGameForgetsIt) {
    // Has to outlive every call below, as it provides the fresh store they work on.
    kigyo::test::FreshGame game;
    EXPECT_TRUE(SeasonScenes::Played().empty());
    SeasonScenes::Remember("Hanami", 0);
    SeasonScenes::Remember("Bonenkai", 2);
    SeasonScenes::Remember("Hanami", 1);
    EXPECT_EQ(SeasonScenes::Played(), (SeasonScenes::Memory{{"Bonenkai", 2}, {"Hanami", 1}}));

    // A save slot carries it; a new game (a fresh record written back) forgets it.
    const SaveData slot = SaveDataTransfer::Capture(0);
    // A default SaveData carries no memory, so writing it back clears the entries. Restoring the
    // captured slot brings them back.
    SaveDataTransfer::Reset(SaveData{});
    EXPECT_TRUE(SeasonScenes::Played().empty());
    SaveDataTransfer::Restore(slot);
    EXPECT_EQ(SeasonScenes::Played().at("Bonenkai"), 2);

    // Written past Remember, straight into the key, to stand for a stored text that cannot be
    // parsed.
    eng::Prefs::setString(PrefsKey::SeasonScenes, "{damaged");
    EXPECT_TRUE(SeasonScenes::Played().empty()) << "a damaged memory is forgotten, not fatal";
}

} // namespace
