/*
 * Checks how the state of a game becomes the count and colour of the goals button and the rows of
 * the goals screen. The tables start from Quiet or Company, which have no problem to report, let
 * With change a few facts, and send the result through both CountProblems and BuildScreen in
 * RunCases. Expected rows stand in screen order: dangers, then warnings, then advice, which is
 * never counted. The last test passes no Facts, so there the check gathers them from the running
 * game, which the fixture has to wire up first.
 */
#include "goals/purpose_check.hpp"

#include "app/game_boot.hpp"
#include "calendar/day_calendar.hpp"
#include "characters/characters_support.hpp"
#include "engine/io/prefs.hpp"
#include "events/confirm_event_manager.hpp"
#include "support/day_dates.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>

using namespace kigyo::test;

// Readable rows in failure messages.
static void PrintTo(const PurposeCheck::Row& row, std::ostream* os) {
    *os << "{" << row.state << ", \"" << row.text << "\"}";
}

namespace {

using Facts = PurposeCheck::Facts;
using Row = PurposeCheck::Row;
constexpr auto S = PurposeCheck::Safety;
constexpr auto W = PurposeCheck::Warning;
constexpr auto D = PurposeCheck::Danger;
// In these tables Ready stands alone, shown when there is no other row before founding, while Grow
// closes the list of every founded company, even below a danger.
const char* const Ready = "準備が出来たら\n起業しよう！";
const char* const Grow = "会社を大きくするために\n色々とやってみよう";

// Month comes before year and both count from zero: Date(10, 0) is the eleventh month of the first
// year.
DayDate Date(int month, int year) {
    return kigyo::test::dayDate(0, 0, 0, month, year);
}

// Role 1 makes the person a member of staff. The default partner is not empty because a founded
// company reports a member with an empty BusinessName as idle.
CharacterStatus Staff(const char* name, int dissatisfaction = 0, const char* partner = "取引先") {
    CharacterData d = Person(name, {}, 1);
    d.Dissatisfaction = dissatisfaction;
    d.BusinessName = partner;
    return CharacterStatus(std::move(d), false);
}

// Replaces the whole player and carries over only the Role, so money, health and dates must be set
// after this call or they are lost.
void SetLevels(Facts& f, int t, int s, int l) {
    f.player = CharacterStatus(
        Person("{username}",
               {{AbilityNumber::Technique, t}, {AbilityNumber::Sales, s}, {AbilityNumber::Leadership, l}},
               f.player.Mydata.Role),
        false);
}

// Before founding, jobless, rich enough, able enough, with one helper: nothing to report.
Facts Quiet() {
    // The values keep clear of every line tested below: a million yen is far above the 30,000 yen
    // warning, levels of 5 need no training advice, and one helper out of ten leaves plenty of
    // room.
    Facts f;
    SetLevels(f, 5, 5, 5);
    f.player.Mydata.Money = 1000000;
    f.roster = {Staff("K部")};
    f.now = Date(0, 0);
    f.employeeLimit = 10;
    f.staffBalance = 100000;
    return f;
}

// A founded company of five dispatched employees, well within the limit.
Facts Company() {
    // Five members are enough to avoid the "too few" rows, and a limit of 20 leaves 15 places
    // free, where 3 free places already bring a warning.
    Facts f = Quiet();
    f.founded = true;
    f.player.Mydata.Role = 2;
    f.player.Mydata.Daydata = Date(0, 0);
    f.roster = {Staff("K部"), Staff("N塚"), Staff("S本"), Staff("M上"), Staff("H爪")};
    f.employeeLimit = 20;
    return f;
}

// Writes raw ability points into the record, on another scale than SetLevels, and leaves the rest
// of the player as it was.
void SetPoints(Facts& f, AbilityNumber a, int points) {
    f.player.Mydata.Ability[static_cast<std::size_t>(ToIndex(a))] = points;
}

// One table row. The facts are a function rather than a value, so each case builds its own state
// when it runs and no case can change another's.
struct Case {
    const char* name;
    std::function<Facts()> facts;
    int count;
    PurposeCheck::PURPOSE_STATE colour;
    std::vector<Row> rows;
};

// Both answers are checked against the same facts, so the button cannot drift from the screen. The
// badge text is expected to be "0" even while the badge is hidden. Twenty slots are more than any
// case fills, so no row is cut off here.
void RunCases(const std::vector<Case>& cases) {
    const PurposeCheck check;
    for (const Case& c : cases) {
        const Facts f = c.facts();
        const PurposeCheck::ButtonState button = check.CountProblems(f);
        EXPECT_EQ(button.count, c.count) << c.name;
        EXPECT_EQ(button.state, c.colour) << c.name;
        EXPECT_EQ(button.badgeShown, c.count != 0) << c.name;
        EXPECT_EQ(button.badgeText, std::to_string(c.count)) << c.name;
        EXPECT_EQ(check.BuildScreen(f, 20).rows, c.rows) << c.name;
    }
}

// Builds a fresh base on each call and then applies the change. Both are captured by value,
// because the result outlives the helper that made it; the change must therefore be callable as
// const, which a lambda is unless it is marked mutable.
template <class F>
std::function<Facts()> With(F change, Facts (*base)() = Quiet) {
    return [=] {
        Facts f = base();
        change(f);
        return f;
    };
}

// The live facts come from folders above the goals, wired in as the game does at boot.
class PurposeCheckTest : public GameTest {
protected:
    // The test framework calls only the most derived SetUp, so the base one has to be called from
    // here.
    void SetUp() override {
        GameTest::SetUp();
        GameBoot::RegisterScreens();
    }
};

TEST_F(PurposeCheckTest, MoneyAndHealthLines) {
    // The lines rise with the years: danger is at 5,000 yen in the first year and 15,000 in the
    // third, warning at 30,000 and 40,000, which fits 5,000 more per year. At year 2,000,000,000
    // such a line lies far beyond a 32-bit int, and 99,999,000 yen must still count as danger
    // instead of being compared with a wrapped number.
    auto money = [](int yen, int year) {
        return With([=](Facts& f) {
            f.player.Mydata.Money = yen;
            f.now = Date(0, year);
        });
    };
    // Physicalhelth counts fatigue, so higher is worse: 49 is silent, 50 to 79 warns, and 80 or
    // more is a danger. Mentalhelth does the same for strain.
    auto fatigue = [](int v) { return With([=](Facts& f) { f.player.Mydata.Physicalhelth = v; }); };
    auto mental = [](int v) { return With([=](Facts& f) { f.player.Mydata.Mentalhelth = v; }); };
    const Row poor{D, "所持金が少なすぎです！"};
    const Row low{W, "所持金が少なくなってきています"};
    RunCases({
        {"nothing to report", Quiet, 0, S, {{S, Ready}}},
        {"money at the danger line", money(5000, 0), 1, D, {poor}},
        {"one yen above it", money(5001, 0), 1, W, {low}},
        {"money at the warning line", money(30000, 0), 1, W, {low}},
        {"one yen above that", money(30001, 0), 0, S, {{S, Ready}}},
        {"third year: danger line", money(15000, 2), 1, D, {poor}},
        {"third year: warning line", money(40000, 2), 1, W, {low}},
        {"third year: above it", money(40001, 2), 0, S, {{S, Ready}}},
        {"a very late year does not overflow the line", money(99999000, 2000000000), 1, D, {poor}},
        {"fatigue 80", fatigue(80), 1, D, {{D, "疲労が限界に近いです！"}}},
        {"fatigue 79", fatigue(79), 1, W, {{W, "疲労が溜まっています"}}},
        {"fatigue 50", fatigue(50), 1, W, {{W, "疲労が溜まっています"}}},
        {"fatigue 49", fatigue(49), 0, S, {{S, Ready}}},
        {"strain 100", mental(100), 1, D, {{D, "心労が限界に近いです！"}}},
        {"strain 79", mental(79), 1, W, {{W, "心労が溜まっています"}}},
        {"strain 49", mental(49), 0, S, {{S, Ready}}},
        {"red wins and both count",
         With([](Facts& f) {
             // One warning and two dangers give a count of 3 and the danger colour. Fatigue is set
             // first here but listed last, since severity decides the order before the kind of
             // problem does.
             f.player.Mydata.Physicalhelth = 60;
             f.player.Mydata.Mentalhelth = 90;
             f.player.Mydata.Money = 100;
         }),
         3,
         D,
         {poor, {D, "心労が限界に近いです！"}, {W, "疲労が溜まっています"}}},
    });

    const PurposeCheck check;
    // The two bands do not overlap: 80 is a danger and no longer a warning, so one value never
    // gives two rows.
    EXPECT_TRUE(check.DangerVital(80));
    EXPECT_FALSE(check.DangerVital(79));
    EXPECT_TRUE(check.WarningVital(79));
    EXPECT_FALSE(check.WarningVital(80));
    EXPECT_FALSE(check.WarningVital(49));
}

TEST_F(PurposeCheckTest, BeforeFounding) {
    auto unhappy = [](int v, int role) {
        return With([=](Facts& f) {
            f.roster = {Staff("K部", v), CharacterStatus(Person("A田", {}, role), false)};
        });
    };
    // A person made without a role is an acquaintance, and 80 would be well past the danger line
    // of 65 if he were staff.
    auto acquaintanceAt80 = With([](Facts& f) {
        CharacterData d = Person("A田");
        d.Dissatisfaction = 80;
        f.roster.emplace_back(d, false);
    });
    // The month is zero-based, so 10 stands for ten months gone by. The boss state selects one of
    // three texts, and the boss row needs a player with role 1.
    auto month = [](int m, int role, int boss = 0) {
        return With([=](Facts& f) {
            f.now = Date(m, 0);
            f.player.Mydata.Role = role;
            f.bossState = boss;
        });
    };
    // Needs two abilities at 165 or more among those that count.
    const Row tooAble{D, "実力が付きすぎて、\n大企業への就職に目が眩み始めています！"};
    RunCases({
        {"dissatisfaction 65", unhappy(65, 1), 1, D, {{D, "社員の不満が限界です！\n起業しましょう！"}}},
        {"dissatisfaction 45", unhappy(45, 1), 1, W, {{W, "社員が起業しないのか不安になっています"}}},
        {"dissatisfaction 44", unhappy(44, 1), 0, S, {{S, Ready}}},
        {"an acquaintance's dissatisfaction", acquaintanceAt80, 0, S, {{S, Ready}}},
        {"technique and sales capped",
         With([](Facts& f) {
             SetPoints(f, AbilityNumber::Technique, 165);
             SetPoints(f, AbilityNumber::Sales, 165);
         }),
         1,
         D,
         {tooAble}},
        {"technique and charisma capped",
         With([](Facts& f) {
             SetPoints(f, AbilityNumber::Technique, 165);
             SetPoints(f, AbilityNumber::Charisma, 165);
             // Leadership stops one point short of the cap. Technique is then the only capped
             // ability that counts, as Charisma at 165 does not make the second.
             SetPoints(f, AbilityNumber::Leadership, 164);
         }),
         0,
         S,
         {{S, Ready}}},
        // A salaried player always hears about the boss, so the closing advice never shows.
        {"eleventh month, salaried",
         month(10, 1, 2),
         1,
         D,
         {{D, "起業せずに１０か月経過しています！"}, {S, "上司との仲がとても深いようだ"}}},
        {"eleventh month, jobless", month(10, 0), 0, S, {{S, Ready}}},
        {"seventh month, salaried",
         month(6, 1, 1),
         1,
         W,
         {{W, "起業せずに半年経過しています"}, {S, "上司との仲がそれなりに深まっているようだ"}}},
        {"sixth month, salaried", month(5, 1), 0, S, {{S, "上司との仲は深まってないようだ"}}},
        {"founding checks do not apply",
         With([](Facts& f) {
             // An idle member and a limit of 0 would both be dangers in a founded company; before
             // founding neither is reported.
             f.roster = {Staff("K部", 0, "")};
             f.employeeLimit = 0;
             f.player.Mydata.Daydata = Date(0, 0);
         }),
         0,
         S,
         {{S, Ready}}},
    });
}

TEST_F(PurposeCheckTest, AfterFounding) {
    // Three members warn and one is a danger. With a limit of 8, five members leave 3 places and
    // warn as well. Three members out of 6 meet both warnings, which merge into a single row with
    // its own text.
    auto size = [](int members, int limit) {
        return With(
            [=](Facts& f) {
                // Only shrinks the five members of Company; a larger number would append blank
                // records instead of staff.
                f.roster.resize(static_cast<std::size_t>(members));
                f.employeeLimit = limit;
            },
            Company);
    };
    const Row overLimit{D, "これ以上社員を管理出来ません！"};
    RunCases({
        {"a healthy company", Company, 0, S, {{S, Grow}}},
        {"an idle employee",
         With([](Facts& f) { f.roster[2].Mydata.BusinessName.clear(); }, Company),
         1,
         D,
         {{D, "働いていない社員がいます！"}, {S, Grow}}},
        {"dissatisfaction 70",
         With([](Facts& f) { f.roster[0].Mydata.Dissatisfaction = 70; }, Company),
         1,
         D,
         {{D, "社員の不満を解消しましょう！"}, {S, Grow}}},
        {"dissatisfaction 50",
         With([](Facts& f) { f.roster[0].Mydata.Dissatisfaction = 50; }, Company),
         1,
         W,
         {{W, "不満が溜まってる社員がいるようです"}, {S, Grow}}},
        {"over the limit", size(5, 4), 1, D, {overLimit, {S, Grow}}},
        {"over the limit hides the size warnings", size(3, 2), 1, D, {overLimit, {S, Grow}}},
        {"one member", size(1, 20), 1, D, {{D, "社員が少なすぎです！"}, {S, Grow}}},
        {"three members", size(3, 20), 1, W, {{W, "社員が少ないです"}, {S, Grow}}},
        {"near the limit", size(5, 8), 1, W, {{W, "これ以上社員を増やすと\n管理が大変そうです"}, {S, Grow}}},
        {"few and near the limit count once",
         size(3, 6),
         1,
         W,
         {{W, "統率力を上げて\n社員を増やしましょう"}, {S, Grow}}},
        {"an acquaintance is no member",
         With(
             [](Facts& f) {
                 // Two people remain but only one is staff, so the row for a single member must
                 // still appear.
                 f.roster.resize(1);
                 f.roster.emplace_back(Person("A田"), false);
             },
             Company),
         1,
         D,
         {{D, "社員が少なすぎです！"}, {S, Grow}}},
        {"salaried-player dangers do not apply",
         With(
             [](Facts& f) {
                 // The twelfth month and two capped abilities would each be a danger before
                 // founding.
                 f.now = Date(11, 0);
                 SetPoints(f, AbilityNumber::Sales, 165);
                 SetPoints(f, AbilityNumber::Leadership, 165);
             },
             Company),
         0,
         S,
         {{S, Grow}}},
    });

    const PurposeCheck check;
    // The flag goes with the two size dangers, too many members and too few, and not with the
    // merged warning.
    EXPECT_TRUE(check.BuildScreen(size(3, 2)(), 20).dangerEmployeeLossLimitFlg);
    EXPECT_TRUE(check.BuildScreen(size(1, 20)(), 20).dangerEmployeeLossLimitFlg);
    EXPECT_FALSE(check.BuildScreen(size(3, 6)(), 20).dangerEmployeeLossLimitFlg);
}

TEST_F(PurposeCheckTest, AdviceBeforeFoundingAndDuringTheTutorial) {
    auto starter = [](int t, int s, int l) {
        return With([=](Facts& f) {
            f.player.Mydata.Role = 1;
            // Must come after the Role, which it keeps, and before the money, which it resets.
            // Level 3 counts as low and 4 does not; when all three are low, one general row
            // replaces the separate ones.
            SetLevels(f, t, s, l);
            f.player.Mydata.Money = 60000;
            f.roster.clear();
            f.staffBalance = 0;
            f.bossState = 1;
        });
    };
    const Row boss{S, "上司との仲がそれなりに深まっているようだ"};
    const Row hire{S, "社員を増やそう"};
    const Row earn{S, "お金を増やそう"};
    RunCases({
        {"everything to do", starter(3, 3, 3), 0, S, {boss, hire, earn, {S, "ステータスを磨こう"}}},
        {"technique low", starter(3, 4, 4), 0, S, {boss, hire, earn, {S, "技術力を磨こう"}}},
        {"sales and leadership low",
         starter(4, 3, 1),
         0,
         S,
         {boss, hire, earn, {S, "営業力を磨こう"}, {S, "統率力を磨こう"}}},
        {"tutorial at the city hall step",
         With([](Facts& f) {
             // Without the tutorial this player would get the boss and hiring rows; the tutorial's
             // single direction takes the place of all advice.
             f.tutorialEnded = false;
             f.tutorialProgress = 1;
             f.player.Mydata.Role = 1;
             f.roster.clear();
         }),
         0,
         S,
         {{S, "役所へ行こう"}}},
        {"tutorial at the bar step, dangers first",
         With([](Facts& f) {
             f.tutorialEnded = false;
             f.player.Mydata.Physicalhelth = 85;
         }),
         1,
         D,
         {{D, "疲労が限界に近いです！"}, {S, "居酒屋へ行こう"}}},
    });

    const PurposeCheck check;
    Facts tutorial = Quiet();
    // Progress is left at its default, which points to the bar as destination 2; progress 1 points
    // to the city hall as destination 1. Outside the tutorial there is no destination.
    tutorial.tutorialEnded = false;
    EXPECT_EQ(check.BuildScreen(tutorial, 20).tutorialDestination, 2);
    tutorial.tutorialProgress = 1;
    EXPECT_EQ(check.BuildScreen(tutorial, 20).tutorialDestination, 1);
    EXPECT_EQ(check.BuildScreen(Quiet(), 20).tutorialDestination, std::nullopt);
}

TEST_F(PurposeCheckTest, RowsBeyondTheSlotsAreDropped) {
    // These facts give one danger, one warning and then advice. Rows are cut from the end, so two
    // slots keep both problems and the third lets in the first advice.
    Facts f = Quiet();
    f.player.Mydata.Role = 1;
    f.player.Mydata.Money = 100;
    f.player.Mydata.Physicalhelth = 60;
    f.roster.clear();
    const PurposeCheck check;
    EXPECT_EQ(check.BuildScreen(f, 2).rows,
              (std::vector<Row>{{D, "所持金が少なすぎです！"}, {W, "疲労が溜まっています"}}));
    EXPECT_EQ(check.BuildScreen(f, 3).rows.back(), (Row{S, "上司との仲は深まってないようだ"}));
    EXPECT_TRUE(check.BuildScreen(Quiet(), 0).rows.empty());
}

TEST_F(PurposeCheckTest, ColoursOfTheStates) {
    EXPECT_STREQ(PurposeCheck::ColorOf(S), "#A1FF64");
    EXPECT_STREQ(PurposeCheck::ColorOf(W), "#F6EC75");
    EXPECT_STREQ(PurposeCheck::ColorOf(D), "#FF2A3C");
}

TEST_F(PurposeCheckTest, LiveFactsComeFromTheGame) {
    SetPlayer({}, 1); // a new salaried player: 100,000 yen, every level 1
    AddToRoster(Person("T口", {{AbilityNumber::Favorite, 6}}, 0));
    // The eighth month is past the half-year warning and short of the ten-month danger, which
    // gives the single problem counted below.
    ASSERT_TRUE(DayCalendar::SaveToday(Date(7, 0)));
    eng::Prefs::setInt("tutorial", 3);

    const PurposeCheck check;
    const PurposeCheck::ButtonState button = check.CountProblems();
    EXPECT_EQ(button.count, 1);
    EXPECT_EQ(button.state, W);
    EXPECT_EQ(check.BuildScreen(20).rows, (std::vector<Row>{{W, "起業せずに半年経過しています"},
                                                            {S, "上司との仲がそれなりに深まっているようだ"},
                                                            {S, "社員を増やそう"},
                                                            {S, "ステータスを磨こう"}}));

    // The living costs of the turn checks, once they exist, decide whether money is short.
    AttachToGame<ConfirmEventManager>()->LivingExpenses = 100001;
    // The costs are one yen above the player's 100,000, so the money row appears at index 3 and
    // pushes the training advice down.
    EXPECT_EQ(check.BuildScreen(20).rows.at(3), (Row{S, "お金を増やそう"}));

    eng::Prefs::setInt("tutorial", 1);
    EXPECT_EQ(check.BuildScreen(20).rows.back(), (Row{S, "役所へ行こう"}));
}

} // namespace
