// The founding ceremony started from the menu bar on the running game: which scenes play for
// each standing and boss relation, the founding date and the next morning, the people I部
// introduces, and an attempt stopped at a question.
#include "events/turn_test_fixture.hpp"

#include "characters/characters_support.hpp"
#include "characters/story_cast.hpp"
#include "company/dispatch_manager.hpp"
#include "dialogue/dialog_box_controller.hpp"
#include "events/main_story_manager.hpp"
#include "stories/founding_story.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using kigyo::test::AddToRoster;
using kigyo::test::Person;

// Each run takes two steps: Prepare boots the game and sets the standing and the roster, then
// Found presses the button, plays to the end and returns what it saw as a Seen. Tests compare that
// record and the game's state with what they expect. Tests that loop over cases call Fresh before
// each Prepare, so that a finished founding does not carry over into the next case.
class FoundingStoryTest : public kigyo::test::TurnGameTest {
protected:
    struct Seen {
        std::vector<std::string> scripts; // the founding scenes, by file name
        std::vector<std::string> dialogs;
        std::vector<int> dateWhenFounded; // the calendar right after the founding itself
    };

    // Each case of a table on a new data folder and a reset game.
    void Fresh() {
        // The qualified calls reach the base versions directly, whatever a derived fixture
        // overrides. The old FreshGame is destroyed before the next is built, and booting is left
        // to Prepare.
        GameTest::TearDown();
        GameTest::SetUp();
    }

    // A salaried player (or one without a job) on a free Tuesday afternoon, with one employee
    // to found with, the boss at `bossFavorite` (none: not in the roster) and I部 if asked.
    void Prepare(int role, std::optional<int> bossFavorite, bool ibe) {
        Boot(Date(1, 1));
        ASSERT_TRUE(Checks().PlayerTurn);
        PlayerManager::GetInstance()->SetRole(role);
        AddToRoster(Person("K部", {}, 1));
        // Tests whether a value is present, not its size: a favorite of 0 would still add the
        // boss, and only nullopt leaves him out.
        if (bossFavorite) AddToRoster(Person("T口", {{AbilityNumber::Favorite, *bossFavorite}}));
        if (ibe) AddToRoster(Person(StoryCast::Ibe));
    }

    // Presses the founding button and plays on, answering each choice with the first of
    // `answers` it offers, until the half-day is the player's again.
    Seen Found(const std::vector<std::string>& answers) {
        Seen seen;
        Run("tap 起業");
        std::string lastPath;
        // The cap ends a run that does not return to the player; whatever was seen until then is
        // returned.
        for (int frame = 0; frame < 20000; ++frame) {
            // A scene is noted when the path changes, so one that stays up for many frames counts
            // once. Only the part after the last slash is kept: a path ending in
            // /FoundingStory/FoundingPlay is recorded as FoundingPlay.
            if (EventModalController::eventPath != lastPath) {
                lastPath = EventModalController::eventPath;
                if (lastPath.find("/FoundingStory/") != std::string::npos)
                    seen.scripts.push_back(lastPath.substr(lastPath.rfind('/') + 1));
            }
            // Role 2 marks the player as founder. The emptiness check keeps the date of the first
            // such frame, before the later scenes can move the calendar on; without a founding the
            // vector stays empty.
            if (seen.dateWhenFounded.empty() && Me().Role == 2) seen.dateWhenFounded = Now();
            if (!driver.waitingForPlayer()) {
                driver.stepFrames(1);
                continue;
            }
            // What waits for input is handled in the order choice, dialog box, page. The check
            // that ends the loop comes last, so it is reached only when none of these is waiting.
            if (ChoiceModalController* choice = ChoiceModalController::Current();
                choice && !choice->Buttons().empty()) {
                eng::Button* pick = nullptr;
                // Earlier answers win over earlier buttons. Labels are compared whole, so 起業する
                // does not match the button それでも起業する, and one list can serve both questions.
                for (const std::string& answer : answers)
                    for (eng::Button* b : choice->Buttons())
                        if (!pick && b->label() == answer) pick = b;
                if (!pick) {
                    ADD_FAILURE() << "no expected answer offered";
                    break;
                }
                pick->click();
            } else if (DialogBoxController* box = DialogBoxController::Current();
                       box && box->WaitingForTap()) {
                // The text has to be read before Tap, which may move the box on.
                seen.dialogs.push_back(box->ShownText());
                box->Tap();
            } else if (auto page = driver.currentPage()) {
                page->tap();
            } else if (Checks().PlayerTurn && !EventCharacterModalController::ThisActive) {
                break;
            }
            // Lets the game act on the press before the next pass looks at the screen again.
            driver.stepFrames(1);
        }
        return seen;
    }
};

TEST_F(FoundingStoryTest, TheScenesFollowTheStandingAndTheBossRelation) {
    struct Case {
        const char* name;
        int role;
        std::optional<int> bossFavorite;
        std::vector<std::string> scripts;
    };
    // For an employee the line runs between 5 and 6: a favorite of 5, or no boss at all, brings
    // FoundingWarning and FoundingBossHate, while 6 and 10 skip the warning and bring
    // FoundingBossFriendly. Without a job neither boss scene plays, even with a boss at 10.
    const std::vector<Case> cases{
        {"without a job",
         0,
         10,
         {"FoundingStand", "FoundingPlay", "FoundingFriend-Unemployed", "FoundingEnd"}},
        {"employee, Normal boss",
         1,
         5,
         {"FoundingStand", "FoundingWarning", "FoundingPlay", "FoundingFriend-Employed", "FoundingBossHate",
          "FoundingEnd"}},
        {"employee, no boss in the roster",
         1,
         std::nullopt,
         {"FoundingStand", "FoundingWarning", "FoundingPlay", "FoundingFriend-Employed", "FoundingBossHate",
          "FoundingEnd"}},
        {"employee, Good boss",
         1,
         6,
         {"FoundingStand", "FoundingPlay", "FoundingFriend-Employed", "FoundingBossFriendly", "FoundingEnd"}},
        {"employee, VeryGood boss",
         1,
         10,
         {"FoundingStand", "FoundingPlay", "FoundingFriend-Employed", "FoundingBossFriendly", "FoundingEnd"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Prepare(c.role, c.bossFavorite, false);
        // The second answer is used only where the warning asks again; the other cases leave it
        // unused.
        const Seen seen = Found({"起業する", "それでも起業する"});
        EXPECT_EQ(seen.scripts, c.scripts);
        EXPECT_EQ(Me().Role, 2);
        EXPECT_TRUE(MainStoryManager::Instance->IsEndStory(MainStoryData::Founding));
    }
}

TEST_F(FoundingStoryTest, AMorningFoundingIsDatedThatAfternoonAndTheNextTurnIsTheFollowingMorning) {
    struct Case {
        int time;
        std::vector<int> founded, after;
    };
    // The numbers are time of day, day of week, week, month and year, all from 0. Starting on day
    // 2 at time 0 or 1, the founding is dated {1, 2, 0, 0, 0}, and the calendar read once Role is
    // 2 already shows {0, 3, 0, 0, 0}.
    const Case cases[] = {{0, {1, 2, 0, 0, 0}, {0, 3, 0, 0, 0}}, {1, {1, 2, 0, 0, 0}, {0, 3, 0, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        Fresh();
        Prepare(0, std::nullopt, false); // no morning work for a player without a job
        // Prepare boots on an afternoon of day 1, so the case's own half-day is loaded only after
        // it.
        DayCanvasManager::Instance->SaveDataLoad(Date(c.time, 2));
        const Seen seen = Found({"起業する"});
        std::vector<int> founded;
        for (const DayData& d : Me().Daydata)
            founded.push_back(d.Num);
        EXPECT_EQ(founded, c.founded);
        EXPECT_EQ(seen.dateWhenFounded, c.after);
    }
}

TEST_F(FoundingStoryTest, TheFinishSwitchesTheCompanyOn) {
    Prepare(1, 6, false);
    // The starting values 1, true and 40 all differ from the 0, false and 0 expected below, so a
    // finish that left one untouched would fail.
    eng::Prefs::setInt("Morning", 1);
    Checks().MorningWorkSkipFlg = true;
    CharacterManager::GetInstance()->Find("K部")->Mydata.Dissatisfaction = 40;
    const Seen seen = Found({"起業する"});
    EXPECT_TRUE(seen.dialogs.empty());
    EXPECT_EQ(CharacterManager::GetInstance()->Find("K部")->Mydata.Dissatisfaction, 0);
    EXPECT_FALSE(Checks().MorningWorkSkipFlg);
    EXPECT_EQ(eng::Prefs::getInt("Morning", -1), 0);
    EXPECT_TRUE(DispatchManager::Instance->enabled());
    Run("expect 会社情報"); // the menu bar's callback ran
}

TEST_F(FoundingStoryTest, WithIbeInTheRosterHisTwoAcquaintancesJoinThePhoneBook) {
    for (bool ibe : {true, false}) {
        SCOPED_TRACE(ibe);
        Fresh();
        Prepare(1, 6, ibe);
        const Seen seen = Found({"起業する"});
        // Stops the test before back() is called on an empty vector.
        ASSERT_FALSE(seen.scripts.empty());
        EXPECT_EQ(seen.scripts.back(), ibe ? "FoundingEnd-IbeSpeach" : "FoundingEnd");
        const std::vector<std::string> dialogs{"H爪が\n電話帳に追加されました。",
                                               "M上が\n電話帳に追加されました。"};
        EXPECT_EQ(seen.dialogs, ibe ? dialogs : std::vector<std::string>{});
        CharacterManager::InitInstance(); // what was saved
        for (const char* name : {"H爪", "M上"}) {
            const CharacterStatus* person = CharacterManager::GetInstance()->Find(name);
            EXPECT_EQ(person != nullptr, ibe) << name;
            if (person) {
                EXPECT_EQ(person->Mydata.Role, 0) << name;
            }
        }
    }
}

TEST_F(FoundingStoryTest, StoppingAtAQuestionChangesNothingAndTheNextAttemptStartsOver) {
    // A favorite of 5 brings the warning, so there are two questions to stop at: the first attempt
    // ends at FoundingStand, the second at FoundingWarning.
    Prepare(1, 5, false);
    const std::vector<int> before = Now();
    Seen seen = Found({"やめておく"});
    EXPECT_EQ(seen.scripts, std::vector<std::string>{"FoundingStand"});
    seen = Found({"起業する", "もう少し考える"});
    EXPECT_EQ(seen.scripts, (std::vector<std::string>{"FoundingStand", "FoundingWarning"}));
    EXPECT_EQ(Me().Role, 1);
    EXPECT_TRUE(Me().Daydata.empty());
    EXPECT_EQ(Now(), before) << "no time passed";
    seen = Found({"起業する", "それでも起業する"});
    EXPECT_EQ(seen.scripts.front(), "FoundingStand") << "a third attempt starts from the question";
    EXPECT_EQ(Me().Role, 2);
}

} // namespace
