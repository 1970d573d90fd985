/*
 * Checks which ending ConfirmEnd finds for a given state of the player, the roster, the calendar
 * and the mahjong wins. Two tables, one for the every-turn check and one for the weekly check,
 * start from a calm salaried player or a founded company, change a few facts and compare script,
 * people, points and flags. The rows sit mostly in pairs on both sides of a limit. The remaining
 * tests cover what a ConfirmEnd keeps between calls, script paths, the choice of the ending's
 * character, and the check that gathers its facts from the live game.
 */
#include "events/confirm_end.hpp"

#include "calendar/day_calendar.hpp"
#include "characters/characters_support.hpp"
#include "engine/io/prefs.hpp"
#include "support/day_dates.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <optional>

using namespace kigyo::test;

namespace {

using PEOPLE_NUM = ConfirmEnd::PEOPLE_NUM;
using GO = EventTextFile::GAMEOVER_STATE;
using CL = EventTextFile::CLEAR_STATE;

// The arguments run from the smallest unit up: half day, weekday, week, month, year, all from 0. A
// week has five days and a month four weeks, so Date(1, 4, 3, 11, 0) is the afternoon of the last
// Friday of the first year.
constexpr auto Date = kigyo::test::dayDate;

// A salaried player in the first year with money and nothing wrong.
ConfirmEnd::Facts Calm() {
    // This must stay free of endings, as the first row of the table checks; otherwise a row could
    // pass for a reason other than the fact it changes.
    ConfirmEnd::Facts f;
    f.player.Mydata.Role = 1;
    f.player.Mydata.Money = 100000;
    f.now = Date(0, 0, 0, 0, 0);
    return f;
}

// A president whose company was founded on the first day; today is six working days later.
ConfirmEnd::Facts Founded() {
    // The roster stays empty, so CheckEvery finds the no-employee game over in these facts as they
    // are. Rows that want another result add a member or set the date back.
    ConfirmEnd::Facts f = Calm();
    f.player.Mydata.Role = 2;
    f.player.Mydata.Daydata = Date(0, 0, 0, 0, 0);
    // Tuesday of the second week: five days for the first week and one more make six.
    f.now = Date(0, 1, 1, 0, 0);
    return f;
}

// Role 0 is an acquaintance, and roles from 1 up count as staff. The Favorite level matters only
// for the clear that adds up the members' levels.
CharacterStatus Member(const char* name, int role, int favoriteLevel = 1) {
    return CharacterStatus(Person(name, {{AbilityNumber::Favorite, favoriteLevel}}, role), false);
}

// Writes the raw points into the player's ability array; nothing else in the facts is brought up
// to date.
void SetPoints(ConfirmEnd::Facts& f, AbilityNumber a, int points) {
    f.player.Mydata.Ability[static_cast<std::size_t>(ToIndex(a))] = points;
}

struct Ending {
    EventTextFile::TextFileId script;
    PEOPLE_NUM people;
    // The expected TermsPoint. The no-employee game over leaves that field alone, so its rows
    // expect the 0 of a new ConfirmEnd.
    int points;
};

struct Case {
    const char* name;
    // A function rather than a value, so that each row builds its own facts when its turn comes.
    std::function<ConfirmEnd::Facts()> facts;
    // Empty means that the check must find no ending.
    std::optional<Ending> expected;
};

// The ASSERT only leaves this helper, so the caller's loop goes on with the next row. The case
// name in each message tells which row failed.
void ExpectOutcome(ConfirmEnd& end, bool found, const Case& c) {
    ASSERT_EQ(found, c.expected.has_value()) << c.name;
    EXPECT_EQ(end.endFlg, found) << c.name;
    // Without an ending there is no script, people or points to compare.
    if (!found) return;
    EXPECT_EQ(end.EndScript(), c.expected->script) << c.name;
    EXPECT_EQ(end.EndPeople, c.expected->people) << c.name;
    EXPECT_EQ(end.TermsPoint, c.expected->points) << c.name;
    // ClearFlg must agree with the kind of script: true for a clear, false for a game over.
    EXPECT_EQ(end.ClearFlg, std::holds_alternative<CL>(c.expected->script)) << c.name;
}

class ConfirmEndTest : public GameTest {};

// Besides the limits, some rows meet two conditions at once and fix the order: debt comes before
// breakdowns, the three capped abilities before the second year, and the mahjong clear replaces a
// breakdown.
TEST_F(ConfirmEndTest, EveryTurnEndingsAndTheirPrecedence) {
    const Case cases[] = {
        {"nothing wrong", Calm, std::nullopt},
        {"two months without shrinking debt",
         [] {
             auto f = Calm();
             f.player.Mydata.Dissatisfaction = 2;
             return f;
         },
         Ending{GO::GAMEOVER_DEBT, PEOPLE_NUM::User, -10000}},
        {"one such month is survived",
         [] {
             auto f = Calm();
             f.player.Mydata.Dissatisfaction = 1;
             return f;
         },
         std::nullopt},
        {"debt at the line with no money",
         [] {
             auto f = Calm();
             f.player.Mydata.Money = 0;
             // Money and debt are taken together: 0 - 500000 is exactly on the line and already
             // ends the game.
             f.player.Mydata.Debt = -500000;
             return f;
         },
         Ending{GO::GAMEOVER_DEBT, PEOPLE_NUM::User, -10000}},
        {"debt one yen short of the line",
         [] {
             auto f = Calm();
             f.player.Mydata.Money = 0;
             f.player.Mydata.Debt = -499999;
             return f;
         },
         std::nullopt},
        {"money offsets the debt",
         [] {
             auto f = Calm();
             f.player.Mydata.Money = 200000;
             // 200000 - 600000 leaves -400000, which is short of the line although the debt alone
             // is past it.
             f.player.Mydata.Debt = -600000;
             return f;
         },
         std::nullopt},
        {"the largest debt does not wrap around",
         [] {
             auto f = Calm();
             f.player.Mydata.Money = 0;
             // The smallest int has no positive counterpart, so a check that negated the debt in
             // int would overflow here.
             f.player.Mydata.Debt = std::numeric_limits<int>::min();
             return f;
         },
         Ending{GO::GAMEOVER_DEBT, PEOPLE_NUM::User, -10000}},
        {"debt wins over three breakdowns",
         [] {
             auto f = Calm();
             f.player.Mydata.Dissatisfaction = 2;
             // Both game overs apply. The expected -10000 also shows that their points are not
             // added up.
             f.player.Mydata.Down = 3;
             return f;
         },
         Ending{GO::GAMEOVER_DEBT, PEOPLE_NUM::User, -10000}},
        {"three breakdowns",
         [] {
             auto f = Calm();
             f.player.Mydata.Down = 3;
             return f;
         },
         Ending{GO::GAMEOVER_DOWN, PEOPLE_NUM::User, -20000}},
        {"two breakdowns",
         [] {
             auto f = Calm();
             f.player.Mydata.Down = 2;
             return f;
         },
         std::nullopt},
        {"founded, nobody hired for six working days", Founded,
         Ending{GO::GAMEOVER_NON_EMPLOYEE, PEOPLE_NUM::User, 0}},
        {"founded, nobody hired for five working days",
         [] {
             auto f = Founded();
             // Monday afternoon of the second week is five working days after the founding, one
             // less than needed.
             f.now = Date(1, 0, 1, 0, 0);
             return f;
         },
         std::nullopt},
        {"founded with an employee",
         [] {
             auto f = Founded();
             // The acquaintance does not count, but the one member with role 1 is enough to avoid
             // the ending.
             f.roster = {Member("K部", 0), Member("N塚", 1)};
             return f;
         },
         std::nullopt},
        {"founded: acquaintances are no staff",
         [] {
             auto f = Founded();
             f.roster = {Member("K部", 0)};
             return f;
         },
         Ending{GO::GAMEOVER_NON_EMPLOYEE, PEOPLE_NUM::User, 0}},
        {"founded: capped abilities and a second year end nothing",
         [] {
             auto f = Founded();
             f.roster = {Member("N塚", 1)};
             // The second year and the capped abilities would each end the game of a salaried
             // player.
             f.now = Date(0, 0, 0, 0, 1);
             for (auto a : {AbilityNumber::Technique, AbilityNumber::Sales, AbilityNumber::Leadership})
                 SetPoints(f, a, 165);
             return f;
         },
         std::nullopt},
        {"technique, sales and leadership capped",
         [] {
             auto f = Calm();
             for (auto a : {AbilityNumber::Technique, AbilityNumber::Sales, AbilityNumber::Leadership})
                 SetPoints(f, a, 165);
             f.now = Date(0, 0, 0, 0, 1); // also a second year: alone comes first
             return f;
         },
         Ending{GO::GAMEOVER_ALONE, PEOPLE_NUM::User, 80000}},
        {"leadership one point short, charisma ignored",
         [] {
             auto f = Calm();
             SetPoints(f, AbilityNumber::Technique, 165);
             SetPoints(f, AbilityNumber::Sales, 165);
             SetPoints(f, AbilityNumber::Leadership, 164);
             // The high charisma must not stand in for the missing point of leadership.
             SetPoints(f, AbilityNumber::Charisma, 165);
             return f;
         },
         std::nullopt},
        {"salaried into the second year",
         [] {
             auto f = Calm();
             f.now = Date(0, 0, 0, 0, 1);
             return f;
         },
         Ending{GO::GAMEOVER_NON_COMPANY, PEOPLE_NUM::All, 10000}},
        {"jobless into the second year",
         [] {
             auto f = Calm();
             f.player.Mydata.Role = 0;
             f.now = Date(0, 0, 0, 0, 1);
             return f;
         },
         std::nullopt},
        {"salaried to the last day of the first year",
         [] {
             auto f = Calm();
             f.now = Date(1, 4, 3, 11, 0);
             return f;
         },
         std::nullopt},
        {"one hundred mahjong wins",
         [] {
             auto f = Calm();
             f.mahjongWins = 100;
             return f;
         },
         Ending{CL::CLEAR_MAHJONG, PEOPLE_NUM::All, 100000}},
        {"ninety-nine mahjong wins",
         [] {
             auto f = Calm();
             f.mahjongWins = 99;
             return f;
         },
         std::nullopt},
        {"the mahjong clear replaces a breakdown game over",
         [] {
             auto f = Calm();
             f.player.Mydata.Down = 3;
             // The clear's 100000 replaces the breakdown's -20000; a sum would give 80000.
             f.mahjongWins = 100;
             return f;
         },
         Ending{CL::CLEAR_MAHJONG, PEOPLE_NUM::All, 100000}},
        {"no mahjong clear after founding",
         [] {
             auto f = Founded();
             f.roster = {Member("N塚", 1)};
             f.mahjongWins = 150;
             return f;
         },
         std::nullopt},
    };
    for (const Case& c : cases) {
        // A new object for each row, because an ending and its points stay in a ConfirmEnd after
        // the call.
        ConfirmEnd end;
        const bool found = end.CheckEvery(c.facts());
        ExpectOutcome(end, found, c);
    }
}

TEST_F(ConfirmEndTest, WeeklyClearsOfACompany) {
    // Makes count members of role 1, all with the same Favorite level, so a row's total is count
    // times level.
    auto members = [](int count, int favoriteLevel) {
        std::vector<CharacterStatus> roster;
        for (int i = 0; i < count; ++i)
            roster.push_back(Member(("S" + std::to_string(i)).c_str(), 1, favoriteLevel));
        return roster;
    };
    const Case cases[] = {
        {"money at the line",
         [] {
             auto f = Founded();
             f.player.Mydata.Money = 50000000;
             return f;
         },
         Ending{CL::CLEAR_MONEY, PEOPLE_NUM::All, 600000}},
        {"money one yen short",
         [] {
             auto f = Founded();
             // The roster is empty six working days after the founding, and still nothing is
             // found: the no-employee game over belongs to CheckEvery, not to the weekly check.
             f.player.Mydata.Money = 49999999;
             return f;
         },
         std::nullopt},
        {"money before founding does not count",
         [] {
             auto f = Calm();
             f.player.Mydata.Money = 99999000;
             return f;
         },
         std::nullopt},
        {"fifty members",
         [&] {
             auto f = Founded();
             f.roster = members(50, 1);
             f.roster.push_back(Member("K部", 0)); // acquaintances are not members
             return f;
         },
         Ending{CL::CLEAR_EMPLOYEE, PEOPLE_NUM::All, 800000}},
        {"forty-nine members and an acquaintance",
         [&] {
             auto f = Founded();
             f.roster = members(49, 1);
             // The roster has 50 entries, but only 49 of them are members.
             f.roster.push_back(Member("K部", 0, 15));
             return f;
         },
         std::nullopt},
        {"money wins over fifty members",
         [&] {
             auto f = Founded();
             f.player.Mydata.Money = 60000000;
             // Fifty members are also enough for the employee clear, yet the money clear with its
             // 600000 points is expected.
             f.roster = members(50, 10);
             return f;
         },
         Ending{CL::CLEAR_MONEY, PEOPLE_NUM::All, 600000}},
        {"fifteen members liking the player at 150 in total",
         [&] {
             auto f = Founded();
             // 15 * 10 = 150, which meets the total with the largest number of members allowed.
             f.roster = members(15, 10);
             return f;
         },
         Ending{CL::CLEAR_FAVORITE, PEOPLE_NUM::All, 1000000}},
        {"sixteen members at 150 in total are too many",
         [&] {
             auto f = Founded();
             f.roster = members(15, 10);
             // Level 0 leaves the total at 150 and raises only the head count to 16.
             f.roster.push_back(Member("N塚", 1, 0));
             return f;
         },
         std::nullopt},
        {"fourteen members at 139 in total",
         [&] {
             auto f = Founded();
             f.roster = members(13, 10);
             // 13 * 10 + 9 = 139, below the total of 150.
             f.roster.push_back(Member("N塚", 1, 9));
             return f;
         },
         std::nullopt},
    };
    for (const Case& c : cases) {
        ConfirmEnd end;
        const bool found = end.CheckWeekly(c.facts());
        ExpectOutcome(end, found, c);
    }
}

TEST_F(ConfirmEndTest, AClearBlocksTheWeeklyTestAndPointsPersist) {
    ConfirmEnd end;
    auto mahjong = Calm();
    mahjong.mahjongWins = 100;
    ASSERT_TRUE(end.CheckEvery(mahjong));
    auto rich = Founded();
    rich.player.Mydata.Money = 60000000;
    // The money would be enough for a clear, but this object already holds one, so the weekly
    // check finds nothing and the mahjong script stays.
    EXPECT_FALSE(end.CheckWeekly(rich));
    EXPECT_EQ(end.EndScript(), EventTextFile::TextFileId{CL::CLEAR_MAHJONG});

    // The no-employee game over leaves the points of an earlier ending.
    ConfirmEnd lonely;
    // A value no ending uses, so any write to the points would show.
    lonely.TermsPoint = 1234;
    ASSERT_TRUE(lonely.CheckEvery(Founded()));
    EXPECT_EQ(lonely.TermsPoint, 1234);
    EXPECT_FALSE(lonely.ClearFlg);

    // A later call without an ending resets endFlg but keeps the ending found.
    EXPECT_FALSE(lonely.CheckEvery(Calm()));
    EXPECT_FALSE(lonely.endFlg);
    EXPECT_EQ(lonely.EndScript(), EventTextFile::TextFileId{GO::GAMEOVER_NON_EMPLOYEE});
}

TEST_F(ConfirmEndTest, EndStateNamesTheScriptAndItsGroup) {
    ConfirmEnd end;
    end.SetEndState(CL::CLEAR_FAVORITE, PEOPLE_NUM::All);
    EXPECT_TRUE(end.ClearFlg);
    EXPECT_EQ(EventTextFile::GetTextPath(end.EndScript()), "SpeechText/EndEvent/Clear/Clear_Favorite");
    // The same object is used again on purpose: a game over must take back the ClearFlg of the
    // clear before it.
    end.SetEndState(GO::GAMEOVER_NON_COMPANY, PEOPLE_NUM::All);
    EXPECT_FALSE(end.ClearFlg);
    EXPECT_EQ(EventTextFile::GetTextPath(end.EndScript()),
              "SpeechText/EndEvent/GameOver/GameOver_Non_Company");
}

TEST_F(ConfirmEndTest, EndingCharacterIsTheHighestMember) {
    EXPECT_EQ(ConfirmEnd::EndCharacterName({}), "");
    EXPECT_EQ(ConfirmEnd::EndCharacterName({Member("K部", 0)}), "");
    // S本 and M上 share the highest role 3, and the one earlier in the roster is taken.
    EXPECT_EQ(ConfirmEnd::EndCharacterName(
                  {Member("K部", 0), Member("N塚", 2), Member("S本", 3), Member("M上", 3), Member("H爪", 1)}),
              "S本");
}

// CheckEvery without arguments collects the facts itself. One ConfirmEnd serves all three steps,
// so each check also has to replace the ending found before it.
TEST_F(ConfirmEndTest, LiveStateComesFromPlayerRosterCalendarAndSettings) {
    PlayerManager* player = SetPlayer({}, 1);
    player->Mystatus.Mydata.Down = 3;
    ASSERT_TRUE(DayCalendar::SaveToday(Date(0, 2, 1, 3, 0)));

    ConfirmEnd end;
    ASSERT_TRUE(end.CheckEvery());
    EXPECT_EQ(end.EndScript(), EventTextFile::TextFileId{GO::GAMEOVER_DOWN});
    // The win count is read without fixing a default in the store.
    EXPECT_FALSE(eng::Prefs::hasKey("Mahjong"));

    // The three breakdowns are still set, so the clear has to replace that game over here too.
    eng::Prefs::setInt("Mahjong", 100);
    ASSERT_TRUE(end.CheckEvery());
    EXPECT_EQ(end.EndScript(), EventTextFile::TextFileId{CL::CLEAR_MAHJONG});

    // Founded with only an acquaintance: the company's age comes from the calendar file.
    player->Mystatus.Mydata.Daydata = Date(0, 1, 0, 3, 0);
    player->Mystatus.Mydata.Down = 0;
    AddToRoster(Person("K部"));
    ASSERT_TRUE(end.CheckEvery());
    EXPECT_EQ(end.EndScript(), EventTextFile::TextFileId{GO::GAMEOVER_NON_EMPLOYEE});
}

} // namespace
