// The dissatisfaction of company members: the weekly rises, what high values cost, the
// events they raise before and after the founding, and the employee-paid expense.
#include "characters/character_dissatisfact.hpp"

#include "calendar/day_calendar.hpp"
#include "calendar/day_canvas_controller.hpp"
#include "calendar/day_canvas_manager.hpp"
#include "characters/characters_support.hpp"
#include "dialogue/dialog_box_controller.hpp"
#include "dialogue/dialogue_screens.hpp"
#include "dialogue/event_character_modal_controller.hpp"
#include "dialogue/event_modal_controller.hpp"
#include "dialogue/event_modal_manager.hpp"
#include "engine/io/prefs.hpp"
#include "engine/ui/screens.hpp"
#include "events/confirm_event_manager.hpp"
#include "frame/fade_contorller.hpp"
#include "frame/prefs_utility.hpp"
#include "frame/scene_manager.hpp"
#include "support/day_dates.hpp"
#include "support/stepping.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace kigyo::test;

namespace {

using DS = EventTextFile::DISSATISFACTION_STATE;
using People = EventCharacterModalController::PEOPLE_NUM;

// Week, month and year are fixed at the second week of April in the first year, so a case names
// just the half-day and weekday it depends on.
DayDate Date(int time, int dayOfWeek) {
    return kigyo::test::dayDate(time, dayOfWeek, 1, 3, 0);
}

// Builds a roster record from what these tests vary. Role 0 is an acquaintance, 1 a plain
// employee, 2 a leader, 3 a manager and 4 a division head; the boss "non" means nobody. The favour
// is given as a level and not as points.
CharacterData Member(std::string name, int role, int dissatisfaction, std::string boss = "non",
                     int favoriteLevel = 1) {
    CharacterData d = Person(std::move(name), {{AbilityNumber::Favorite, favoriteLevel}}, role);
    d.Boss = std::move(boss);
    d.Dissatisfaction = dissatisfaction;
    return d;
}

// Returns the live roster entry, so changes made by the roster show through it. An unknown name
// fails the test but still yields a valid reference, to a shared blank record, so the remaining
// checks can run.
CharacterStatus& At(const std::string& name) {
    CharacterStatus* c = CharacterManager::GetInstance()->Find(name);
    EXPECT_NE(c, nullptr) << name;
    static CharacterStatus missing;
    return c ? *c : missing;
}

// Reads the value back from the roster file, not from memory, to prove that a change was saved. A
// name that is not on file gives -1, a value no test expects.
int Saved(const std::string& name) {
    for (const auto& c : CharacterDataController::GetCharacters())
        if (c.Mydata.Name == name) return c.Mydata.Dissatisfaction;
    return -1;
}

// Lists the queued company events as name and reason, oldest first. GetCharaCompanyEvent takes
// from the other end, so the last row is played first. An entry whose state is not a
// dissatisfaction state makes std::get throw.
std::vector<std::pair<std::string, DS>> Pending() {
    std::vector<std::pair<std::string, DS>> out;
    for (const auto& e : EventModalManager::Instance->StackData.CompanyEventStack)
        out.emplace_back(e.status.Mydata.Name, std::get<DS>(e.state));
    return out;
}

// Sets up the scene manager, the screens the events are played on, and the event and check
// managers. The calendar strip is left to StartCalendar, because many tests need no running date.
class DissatisfactionTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        eng::World::create("Root").addComponent<SceneManager>();
        DialogueScreens::Register();
        eng::ScreenRegistry::registerController<FadeContorller>(FadeContorller::SceneName);
        eng::ScreenRegistry::registerController<DayCanvasController>(DayCanvasController::SceneName);
        eng::Object& game = eng::World::create("Game");
        events = game.addComponent<EventModalManager>();
        checks = game.addComponent<ConfirmEventManager>();
        roster = CharacterManager::GetInstance();
    }

    static void step(int frames = 1) { kigyo::test::stepFrames(frames); }
    static bool stepUntil(const std::function<bool()>& done, int limit = 900) {
        return kigyo::test::stepUntil(done, limit);
    }
    // Taps through event pages until `done` holds.
    static bool tapEventsUntil(const std::function<bool()>& done, int limit = 3000) {
        return kigyo::test::tapPagesUntil(done, limit);
    }
    // Waits for the message box, completes it with one tap, returns its text and dismisses it.
    // The roster's dissatisfaction check queues a company event; it is played as the turn
    // check plays a member's event (the turn's continuation follows it), up to the message box
    // it ends with.
    bool PlayTheCompanyEventToItsDialog() {
        // The check only queues an event; nothing is shown until it is taken from the queue and
        // loaded below.
        roster->Dissatisfaction();
        auto event = events->GetCharaCompanyEvent();
        // Nothing was raised, so there is nothing to play and the calling test stops here.
        if (!event) return false;
        EventCharacterModalController::survivalFlg = true;
        // The callback hands the turn back to the check manager when the event ends, which is what
        // lets the half-day pass or the player go on.
        EventModalController::Load(
            EventTextFile::GetTextPath(event->state), [this] { checks->endCheckEvent(); },
            event->status.Mydata.Name, People::All);
        return tapEventsUntil([] { return DialogBoxController::Current() != nullptr; });
    }
    static std::string ReadAndCloseDialog() {
        // The box counts as shown once it holds some text, so the first tap cannot arrive before
        // there is anything to complete.
        const bool shown = stepUntil([] {
            DialogBoxController* box = DialogBoxController::Current();
            return box && !box->ShownText().empty();
        });
        EXPECT_TRUE(shown) << "a message box is shown";
        if (!shown) return {};
        DialogBoxController* box = DialogBoxController::Current();
        box->Tap();
        // The full text may be read only after the box waits for a tap. Before that, ShownText can
        // hold just the beginning of the message.
        EXPECT_TRUE(stepUntil([box] { return box->WaitingForTap(); }));
        const std::string text = box->ShownText();
        box->Tap();
        EXPECT_TRUE(stepUntil([] { return !eng::Screens::isLoaded(DialogBoxController::SceneName); }));
        return text;
    }
    static bool FadeOver() {
        return stepUntil([] { return !FadeContorller::drawFadeFlg; });
    }
    // The calendar strip, standing at `date`.
    static void StartCalendar(const DayDate& date) {
        // The date is saved first because the strip reads it from the file when it loads.
        ASSERT_TRUE(DayCalendar::SaveToday(date));
        bool done = false;
        DayCanvasController::Load([&done] { done = true; });
        ASSERT_TRUE(stepUntil([&done] { return done; }));
    }
    static DayDate Today() { return DayCanvasManager::Instance->NowTime(); }

    EventModalManager* events = nullptr;
    ConfirmEventManager* checks = nullptr;
    CharacterManager* roster = nullptr;
};

// Checks the rise of one member, S員, while the people around it change. The result is never below
// a rise of 5 and never takes the value above 80.
TEST_F(DissatisfactionTest, WeeklyRiseFollowsRoleBossPeopleAndReductions) {
    struct Case {
        const char* name;
        int role;
        bool hasBoss;
        int subordinates;
        bool overLimit;
        int charisma; // the player's level
        bool item;    // the lasting friendship book is owned
        int start;
        int expected;
    };
    // The reductions can be read off the manager's rows: 30 falls to 28 with charisma 10, to 25
    // with the book, and to 22 with charisma 15 and the book, which is 30 − 3 − 5. In the last row
    // 70 + 30 would be 100 and stops at 80.
    const Case cases[] = {
        {"plain employee, no boss, within the limit", 1, false, 0, false, 1, false, 0, 5},
        {"plain employee with a boss", 1, true, 0, false, 1, false, 10, 15},
        {"manager, boss, four people, over the limit", 3, true, 4, true, 1, false, 0, 30},
        {"the same, player charisma 10", 3, true, 4, true, 10, false, 0, 28},
        {"the same, the book owned", 3, true, 4, true, 1, true, 0, 25},
        {"the same, charisma 15 and the book", 3, true, 4, true, 15, true, 0, 22},
        {"division head, no boss, two people", 4, false, 2, false, 1, false, 0, 11},
        {"leader, no boss, nobody led, over the limit", 2, false, 0, true, 1, false, 0, 18},
        {"a plain employee's people do not count", 1, false, 3, false, 1, false, 0, 5},
        {"every reduction still leaves five", 1, false, 0, false, 15, true, 0, 5},
        {"never above the limit", 3, true, 4, true, 1, false, 70, 80},
    };
    for (const Case& c : cases) {
        roster->CharacterStatuses.clear();
        // Leadership 1 manages 2 people, 15 manages 50.
        SetPlayer({{AbilityNumber::Charisma, c.charisma}, {AbilityNumber::Leadership, c.overLimit ? 1 : 15}},
                  2);
        // The value is written in every case, also as 0, so that the book of an earlier case does
        // not carry over.
        eng::Prefs::setInt(PrefsKey::PersistenceDissatisfaction, c.item ? 1 : 0);
        if (c.hasBoss) AddToRoster(Member("B長", 4, 0));
        AddToRoster(Member("S員", c.role, c.start, c.hasBoss ? "B長" : "non"));
        // These members name S員 as their boss, which makes them its people.
        for (int i = 0; i < c.subordinates; ++i)
            AddToRoster(Member("P" + std::to_string(i), 1, 0, "S員"));
        // The extra members report to nobody and serve to pass the limit of 2. The leader who
        // leads nobody needs them: S員 alone would be within the limit, and with three more the
        // roster counts four.
        for (int i = 0; c.overLimit && i < 3; ++i)
            AddToRoster(Member("X" + std::to_string(i), 1, 0));

        roster->DissatisfactionCheck();
        EXPECT_EQ(At("S員").Mydata.Dissatisfaction, c.expected) << c.name;
        EXPECT_EQ(Saved("S員"), c.expected) << c.name << ": the roster is saved";
    }
}

TEST_F(DissatisfactionTest, WeeklyUpdateCostsFavourAtHighValuesAndRestsThePlayer) {
    // Leadership 15 keeps the roster within its limit, so each plain employee rises by the minimum
    // of 5.
    auto* player = SetPlayer({{AbilityNumber::Leadership, 15}}, 2);
    player->Mystatus.Mydata.Physicalhelth = 40;
    player->Mystatus.Mydata.Mentalhelth = 30;
    AddToRoster(Member("L低", 1, 44, "non", 3));
    AddToRoster(Member("L境", 1, 45, "non", 3));
    AddToRoster(Member("L限", 1, 80, "non", 3));
    AddToRoster(Member("L知", 0, 60, "non", 3)); // an acquaintance is not a member
    // These are the lowest points of level 3, so losing a single point already drops the level to
    // 2.
    const int favor = PointsForLevel(3);

    roster->DissatisfactionCheck();
    // The favour is judged by the value after the rise. 44 becomes 49 and costs nothing; 45
    // becomes 50 and costs one point.
    EXPECT_EQ(At("L低").Mydata.Dissatisfaction, 49);
    EXPECT_EQ(At("L低").AbilityPoints(AbilityNumber::Favorite), favor);
    EXPECT_EQ(At("L境").Mydata.Dissatisfaction, 50);
    EXPECT_EQ(At("L境").AbilityPoints(AbilityNumber::Favorite), favor - 1);
    EXPECT_EQ(At("L境").LevelOf(AbilityNumber::Favorite), 2) << "the level follows the points";
    // A member already at the limit cannot rise further but still loses its point.
    EXPECT_EQ(At("L限").Mydata.Dissatisfaction, 80);
    EXPECT_EQ(At("L限").AbilityPoints(AbilityNumber::Favorite), favor - 1);
    EXPECT_EQ(At("L知").Mydata.Dissatisfaction, 60);
    EXPECT_EQ(At("L知").AbilityPoints(AbilityNumber::Favorite), favor);

    // Fatigue 40 → 30; strain 30 + 4 − 3 = 31; written to the player file.
    PlayerManager::InitInstance();
    EXPECT_EQ(PlayerManager::GetInstance()->Mystatus.Mydata.Physicalhelth, 30);
    EXPECT_EQ(PlayerManager::GetInstance()->Mystatus.Mydata.Mentalhelth, 31);
}

TEST_F(DissatisfactionTest, BeforeTheFoundingEveryMemberRisesFourteenAndTheLimitCostsALevel) {
    // The second argument is the player's standing. With 1 the company is not founded yet, and
    // with 2 the player runs it; this decides which set of rules applies.
    SetPlayer({{AbilityNumber::Leadership, 15}}, 1);
    AddToRoster(Member("N零", 1, 0, "non", 6));
    AddToRoster(Member("N七", 3, 70, "non", 6)); // reaches 80 this week, no loss yet
    AddToRoster(Member("N限", 1, 80, "non", 6));
    AddToRoster(Member("N一", 1, 80, "non", 1));
    AddToRoster(Member("N知", 0, 0, "non", 6));

    roster->DissatisfactionCheck();
    // The rise of 14 ignores the role. 70 + 14 would be 84 and stops at 80, and favour is lost
    // only by members who were at 80 before the rise.
    EXPECT_EQ(At("N零").Mydata.Dissatisfaction, 14);
    EXPECT_EQ(At("N七").Mydata.Dissatisfaction, 80);
    EXPECT_EQ(At("N七").LevelOf(AbilityNumber::Favorite), 6);
    EXPECT_EQ(At("N限").Mydata.Dissatisfaction, 80);
    // Level 6 costs 10 points: 21 → 11, level 4 from the bottom of level 6.
    EXPECT_EQ(At("N限").AbilityPoints(AbilityNumber::Favorite), PointsForLevel(6) - 10);
    EXPECT_EQ(At("N限").LevelOf(AbilityNumber::Favorite), 4);
    // The loss of 10 stops at zero, so a member with few points does not end up with negative
    // ones.
    EXPECT_EQ(At("N一").AbilityPoints(AbilityNumber::Favorite), 0);
    EXPECT_EQ(At("N知").Mydata.Dissatisfaction, 0);
    EXPECT_EQ(Saved("N限"), 80);
    EXPECT_EQ(Saved("N零"), 14);
}

// A member asks for release when its dissatisfaction is above 50 and its favour is below level 3.
// Both limits have a case just on the wrong side: R乙 stands at exactly 50 and R丙 at exactly level
// 3.
TEST_F(DissatisfactionTest, InACompanyUnhappyUnlikingMembersAskForReleaseOnceEach) {
    SetPlayer({}, 2);
    AddToRoster(Member("R甲", 1, 51, "non", 2));
    AddToRoster(Member("R乙", 1, 50, "non", 1)); // not above 50
    AddToRoster(Member("R丙", 2, 60, "non", 3)); // liked enough
    AddToRoster(Member("R丁", 4, 80, "non", 1));
    AddToRoster(Member("R知", 0, 60, "non", 1)); // not a member

    roster->Dissatisfaction();
    using Row = std::pair<std::string, DS>;
    const std::vector<Row> both{{"R甲", DS::DISSATISFACTION_RELEASE}, {"R丁", DS::DISSATISFACTION_RELEASE}};
    EXPECT_EQ(Pending(), both) << "in roster order, so the last member is played first";

    // The conditions still hold on these calls, so it is the pending request alone that prevents
    // another.
    roster->Dissatisfaction();
    roster->Dissatisfaction();
    EXPECT_EQ(Pending(), both) << "no second request while one is pending";

    // R丁 leaves before its request is played: the request goes, unplayed. The dismissal
    // raises everyone by 5, so R乙 (now 55) asks too.
    roster->Dismissal("R丁");
    roster->Dissatisfaction();
    const std::vector<Row> after{{"R甲", DS::DISSATISFACTION_RELEASE}, {"R乙", DS::DISSATISFACTION_RELEASE}};
    EXPECT_EQ(Pending(), after);

    // Once played, the next turn may ask again.
    ASSERT_EQ(events->GetCharaCompanyEvent()->status.Mydata.Name, "R乙");
    // R乙 is still at 55 and no longer has a request waiting, so it is queued again behind R甲 and
    // the list is the same as before.
    roster->Dissatisfaction();
    EXPECT_EQ(Pending(), after);
}

// The check raises at most one event, on Tuesday afternoon alone. A member at 80 walks away; only
// if there is none does the first member at 50 or more scold the player.
TEST_F(DissatisfactionTest, BeforeTheFoundingTuesdayAfternoonBringsOneWalkAwayOrOneScolding) {
    struct Case {
        const char* name;
        DayDate when;
        std::vector<CharacterData> people;
        bool forcedEventSet;
        std::vector<std::pair<std::string, DS>> pending;
    };
    const DayDate tuesdayPm = Date(DayData::PM, DayData::Tuesday);
    // Roster order decides between members who qualify. In the first case W丙 is also at 80 but
    // comes after W乙; W甲 at 50 comes earlier, yet a walk-away goes before a scolding. In the
    // second case 79 is still a scolding.
    const Case cases[] = {
        {"the first at the limit walks away",
         tuesdayPm,
         {Member("W甲", 1, 50), Member("W乙", 1, 80), Member("W丙", 2, 80)},
         false,
         {{"W乙", DS::DISSATISFACTION_GOAWAY}}},
        {"nobody at the limit: the first at 50 scolds",
         tuesdayPm,
         {Member("W甲", 1, 49), Member("W乙", 1, 79), Member("W丙", 1, 50)},
         false,
         {{"W乙", DS::DISSATISFACTION_FOUNDING}}},
        {"acquaintances do not count", tuesdayPm, {Member("W知", 0, 80), Member("W甲", 1, 49)}, false, {}},
        {"Tuesday morning", Date(DayData::AM, DayData::Tuesday), {Member("W乙", 1, 80)}, false, {}},
        {"Monday afternoon", Date(DayData::PM, DayData::Monday), {Member("W乙", 1, 80)}, false, {}},
        {"Wednesday afternoon", Date(DayData::PM, DayData::Wednesday), {Member("W乙", 1, 80)}, false, {}},
        {"another event wins this turn", tuesdayPm, {Member("W乙", 1, 80)}, true, {}},
    };
    for (const Case& c : cases) {
        // No calendar strip runs in this test, so the date is set through the day file.
        ASSERT_TRUE(DayCalendar::SaveToday(c.when));
        roster->CharacterStatuses.clear();
        // Empties the queues, so neither a pending request nor the forced event of an earlier case
        // can affect this one.
        events->StackData = {};
        if (c.forcedEventSet)
            events->SetCompulsionEvent(EventTextFile::WORKING_STATE::WORKINGSAFETY, People::User, "");
        for (const auto& p : c.people)
            AddToRoster(p);
        SetPlayer({}, 1);

        roster->Dissatisfaction();
        EXPECT_EQ(Pending(), c.pending) << c.name;
        // The same half-day may be checked more than once, and the event already waiting must not
        // be doubled.
        roster->Dissatisfaction();
        EXPECT_EQ(Pending(), c.pending) << c.name << ": asked twice, raised once";
    }
}

// Plays the walk-away from the queued event to its end: the script, the message, the fade, the
// member's removal, the refund and the passing of time.
TEST_F(DissatisfactionTest, WalkingAwayReturnsTheSetAsidePayAndSpendsTheHalfDay) {
    StartCalendar(Date(DayData::PM, DayData::Tuesday));
    auto* player = SetPlayer({}, 0);
    player->Mystatus.Mydata.Money = 1000;
    // This member would be enough for a scolding. It must still be there at the end, since a
    // walk-away removes just the one who leaves.
    AddToRoster(Member("W甲", 1, 60));
    // Technique 3 and Sales 2: 150,000 + 4,000 × 5.
    CharacterData leaving = Member("W乙", 1, 80);
    // Abilities are stored as points, so the levels are converted. Levels 3 and 2 add up to 5,
    // which gives 150,000 + 20,000 = 170,000.
    leaving.Ability[ToIndex(AbilityNumber::Technique)] = PointsForLevel(3);
    leaving.Ability[ToIndex(AbilityNumber::Sales)] = PointsForLevel(2);
    AddToRoster(leaving);

    ASSERT_TRUE(PlayTheCompanyEventToItsDialog());
    EXPECT_EQ(ReadAndCloseDialog(), "W乙さん用に確保しておいた\n170,000円を手元に戻した");
    // The removal and the change of date happen while the screen is covered, so they are checked
    // only after the fade has ended.
    ASSERT_TRUE(FadeOver());

    EXPECT_EQ(roster->Find("W乙"), nullptr) << "the script's Release took effect behind the curtain";
    EXPECT_NE(roster->Find("W甲"), nullptr);
    // The refund is added to what the player had: 1,000 + 170,000.
    EXPECT_EQ(PlayerManager::GetInstance()->Mystatus.Mydata.Money, 171000);
    EXPECT_FALSE(EventCharacterModalController::ThisActive) << "the character window is closed";
    EXPECT_EQ(Today()[DayData::DayOfWeek].Num, DayData::Wednesday) << "half a day has passed";
    EXPECT_EQ(Today()[DayData::Time].Num, DayData::AM);
}

TEST_F(DissatisfactionTest, AScoldingEndsWithTheMessageAndSpendsNoTime) {
    StartCalendar(Date(DayData::PM, DayData::Tuesday));
    SetPlayer({}, 1);
    // 55 lies between the two limits: enough for a scolding, not enough to walk away.
    AddToRoster(Member("S甲", 1, 55));

    ASSERT_TRUE(PlayTheCompanyEventToItsDialog());
    EXPECT_EQ(ReadAndCloseDialog(), "社員のS甲に\n怒られてしまった・・・。");
    // A few more frames run so that a fade started by mistake would show up in the checks below.
    step(5);
    EXPECT_FALSE(EventCharacterModalController::ThisActive);
    EXPECT_FALSE(FadeContorller::drawFadeFlg);
    EXPECT_NE(roster->Find("S甲"), nullptr);
    EXPECT_EQ(Today()[DayData::DayOfWeek].Num, DayData::Tuesday);
    EXPECT_EQ(Today()[DayData::Time].Num, DayData::PM);
    ASSERT_TRUE(ConfirmEventManager::Instance);
    EXPECT_TRUE(ConfirmEventManager::Instance->PlayerTurn) << "the half-day is the player's again";
}

// The base is half the number of members, rounded down, but at least 5 and at most 20: 4 members
// give 2, raised to 5; 13 give 6; 30 give 15; 50 give 25, lowered to 20.
TEST_F(DissatisfactionTest, EmployeesPayingAnExpenseRaiseEveryoneByHalfTheirNumber) {
    struct Case {
        int members;
        int base;
    };
    StartCalendar(Date(DayData::AM, DayData::Monday));
    for (const Case c : {Case{4, 5}, Case{13, 6}, Case{30, 15}, Case{50, 20}}) {
        roster->CharacterStatuses.clear();
        // The expected date is worked out before the expense is paid. The strip is not restarted
        // between cases, so each one begins half a day after the last.
        DayDate next = Today();
        DayCalendar::Advance(next, DayCanvasData{});
        SetPlayer({{AbilityNumber::Leadership, 15}}, 2);
        AddToRoster(Member("E長", 4, 0));
        AddToRoster(Member("E満", 1, 40, "non", 3));
        // The count starts at 2 because E長 and E満 are already members. The acquaintance E知 is
        // added afterwards and does not count.
        for (int i = 2; i < c.members; ++i)
            AddToRoster(Member("E" + std::to_string(i), 1, 0, "E長"));
        AddToRoster(Member("E知", 0, 0));

        roster->DissatisfactionUpdateToEmployees();
        // The rise is applied after the message is closed, so closing it and waiting for the fade
        // must come before the checks on the new values.
        EXPECT_EQ(roster->Find("E2")->Mydata.Dissatisfaction, 0) << "nothing changes before the message";
        EXPECT_EQ(ReadAndCloseDialog(), "経費は社員が支払った。社員全員から不満が出た");
        ASSERT_TRUE(FadeOver());

        // A plain employee with a boss rises by the base + 1.
        EXPECT_EQ(Saved("E2"), c.base + 1) << c.members;
        EXPECT_EQ(Saved("E知"), 0) << c.members;
        const int favor = PointsForLevel(3);
        // E満 has no boss and rises by the base + 2. With bases 5 and 6 it reaches 47 and 48 and
        // keeps its favour; with 15 and 20 it reaches 57 and 62, past 50, and loses one point.
        const bool relay = 40 + c.base + 2 >= 50;
        EXPECT_EQ(At("E満").AbilityPoints(AbilityNumber::Favorite), relay ? favor - 1 : favor) << c.members;
        EXPECT_EQ(Today(), next) << "the turn checks ran after half a day";
    }
}

// The reset applies whatever the role or the current value, and it must reach both the roster in
// memory and the file.
TEST_F(DissatisfactionTest, ResetClearsEveryMemberAndIsSaved) {
    AddToRoster(Member("Z甲", 1, 80));
    AddToRoster(Member("Z乙", 3, 33));
    roster->DissatisfactionReset();
    EXPECT_EQ(Saved("Z甲"), 0);
    EXPECT_EQ(Saved("Z乙"), 0);
    EXPECT_EQ(At("Z乙").Mydata.Dissatisfaction, 0);
}

} // namespace
