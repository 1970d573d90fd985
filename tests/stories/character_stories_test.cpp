// The five character arcs on a running game: when each character stands in town, Yヒサ's
// farewell, the shuffled quiz, and stored progress out of range.
#include "events/turn_test_fixture.hpp"

#include "characters/characters_support.hpp"
#include "engine/base/log.hpp"
#include "engine/base/random.hpp"
#include "events/main_story_manager.hpp"
#include "field/create_non_player.hpp"
#include "field/non_player_chara.hpp"
#include "stories/ibe_story.hpp"
#include "support/game_test.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using S = MainStoryData::STORY_STATE;

// Sets up town conditions by hand and asks the story manager directly whether a character's next
// chapter could start. The helpers write to the running game, so apart from Fresh they are used
// after Boot.
class CharacterStoriesTest : public kigyo::test::TurnGameTest {
protected:
    // Gives a case a new game within one test. It does not boot, so stored settings can be written
    // between this call and Boot.
    void Fresh() {
        GameTest::TearDown();
        GameTest::SetUp();
    }
    static bool Requestable(S state) {
        return MainStoryManager::Instance->IsCheckRequestSubCharacterStory(state);
    }
    // Founding is the president's role plus a date. The date is read from the day canvas, so the
    // day must be loaded first.
    static void Found() {
        Me().Role = PlayerManager::PresidentRole;
        Me().Daydata = DayCanvasManager::Instance->NowTime();
    }
    static void Levels(int technique, int sales, int leadership) {
        kigyo::test::SetPlayer({{AbilityNumber::Technique, technique},
                                {AbilityNumber::Sales, sales},
                                {AbilityNumber::Leadership, leadership}});
    }
};

TEST_F(CharacterStoriesTest, EachCharacterStandsInTownOnlyOnTheirDaysAndWithTheirConditions) {
    struct Case {
        const char* what;
        S state;
        int progress;
        // time is 0 for the morning and 1 for the afternoon; day counts from 0 for Monday to 4 for
        // Friday.
        int time, day;
        bool founded;
        int money;
        int technique, sales, leadership;
        bool present;
    };
    // Many cases come in pairs around a limit. I部's last question is there at levels 3 + 3 + 2 = 8
    // and not at 3 + 2 + 2 = 7; Yヒサ comes with 10,000 yen and not with 9,999.
    const std::vector<Case> cases{
        {"I知 on a Tuesday", S::Ichi, 0, 1, 1, false, 0, 1, 1, 1, true},
        {"I知 never on Wednesday", S::Ichi, 0, 1, 2, false, 0, 1, 1, 1, false},
        {"I知 gone after the founding", S::Ichi, 0, 1, 1, true, 0, 1, 1, 1, false},
        {"I知's book waits for Leadership 2", S::Ichi, 3, 1, 1, false, 0, 2, 1, 1, false},
        {"I知's book at Technique and Leadership 2", S::Ichi, 3, 1, 1, false, 0, 2, 1, 2, true},
        {"A田 never on Monday", S::Ada, 0, 1, 0, false, 0, 1, 1, 1, false},
        {"A田's endorsement at Sales 3 and Technique 2", S::Ada, 3, 1, 1, false, 0, 2, 3, 1, true},
        {"A田's endorsement waits for Sales 3", S::Ada, 3, 1, 1, false, 0, 2, 2, 1, false},
        {"I河 never on Friday", S::Ikawa, 0, 1, 4, false, 0, 1, 1, 1, false},
        {"I河's book at Leadership 3", S::Ikawa, 2, 1, 3, false, 0, 1, 1, 3, true},
        {"I部 on Thursday", S::Ibe, 0, 0, 3, false, 0, 1, 1, 1, true},
        {"I部 not on Wednesday", S::Ibe, 0, 1, 2, false, 0, 1, 1, 1, false},
        {"I部's last question at a level total of 8", S::Ibe, 2, 1, 1, false, 0, 3, 3, 2, true},
        {"I部's last question waits below 8", S::Ibe, 2, 1, 1, false, 0, 3, 2, 2, false},
        {"Yヒサ on a Wednesday afternoon", S::Yhisa, 0, 1, 2, true, 10000, 1, 1, 1, true},
        {"Yヒサ on a Friday afternoon", S::Yhisa, 0, 1, 4, true, 10000, 1, 1, 1, true},
        {"Yヒサ not in the morning", S::Yhisa, 0, 0, 2, true, 10000, 1, 1, 1, false},
        {"Yヒサ not on Thursday", S::Yhisa, 0, 1, 3, true, 10000, 1, 1, 1, false},
        {"Yヒサ not with 9,999 yen", S::Yhisa, 0, 1, 2, true, 9999, 1, 1, 1, false},
        {"Yヒサ not before the founding", S::Yhisa, 0, 1, 2, false, 10000, 1, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        // Written before Boot, so that the story manager starts with this progress.
        eng::Prefs::setInt(MainStoryData::MainStoryPref[c.state], c.progress);
        Boot(Date(1, 1));
        DayCanvasManager::Instance->SaveDataLoad(Date(c.time, c.day));
        if (c.founded) Found();
        Me().Money = c.money;
        Levels(c.technique, c.sales, c.leadership);
        EXPECT_EQ(Requestable(c.state), c.present);
    }
}

TEST_F(CharacterStoriesTest, RefusingYhisaTwiceEndsTheArcForGood) {
    Boot(Date(1, 1));
    // Wednesday afternoon; with the founding and 20,000 yen it meets the conditions for Yヒサ in the
    // table above.
    DayCanvasManager::Instance->SaveDataLoad(Date(1, 2));
    Found();
    Me().Money = 20000;
    // Comes after the day, role and money are set, because Yヒサ has to be standing in town for the
    // talk command.
    CreateNonPlayer::Init();
    Run("talk Yヒサ");
    Run("advance");
    // The first refusal does not end the talk: a second question follows, with an answer of its
    // own.
    Run("tap 行けない");
    Run("advance");
    Run("tap それでも行けない");
    FinishChain();
    EXPECT_TRUE(MainStoryManager::Instance->IsEndStory(S::Yhisa));
    EXPECT_FALSE(Requestable(S::Yhisa));
    EXPECT_EQ(CharacterManager::GetInstance()->Find("Yヒサ"), nullptr) << "Yヒサ never joins";
    EXPECT_EQ(Me().Money, 20000) << "no evening was paid";
}

// Fixed seeds make the eight shuffles the same on every run, so the count of different orders
// cannot fail by chance.
TEST(IbeQuiz, AnswersComeInChangingOrdersWithNoneLost) {
    std::vector<std::vector<std::string>> orders;
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        eng::Random::seed(seed);
        // The actions are left empty because the test looks at the labels alone.
        const auto table = IbeStory::CreateChoice({{"a", {}}, {"b", {}}, {"c", {}}, {"d", {}}});
        std::vector<std::string> order;
        for (const auto& [label, action] : table)
            order.push_back(label);
        std::vector<std::string> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        // Sorting removes the effect of the shuffle, so a lost or doubled answer shows up as a
        // difference.
        ASSERT_EQ(sorted, (std::vector<std::string>{"a", "b", "c", "d"}));
        if (std::find(orders.begin(), orders.end(), order) == orders.end()) orders.push_back(order);
    }
    // At least three different orders out of the 24 possible; a fixed order would give one.
    EXPECT_GT(orders.size(), 2u);
}

TEST_F(CharacterStoriesTest, StoredProgressOutOfRangeEndsOrRestartsTheArcWithAWarning) {
    // Too high a value counts as a finished arc, while the negative one below starts its arc again
    // from 0. Both are stored before Boot, which reads them.
    eng::Prefs::setInt("ijichi", 99);
    eng::Prefs::setInt("isobe", -4);
    Boot(Date(1, 1));
    EXPECT_TRUE(MainStoryManager::Instance->IsEndStory(S::Ichi));
    EXPECT_FALSE(Requestable(S::Ichi));
    // A request for a finished arc is answered with a log entry.
    MainStoryManager::Instance->StoryData->RequestStoryEvent("I知");
    EXPECT_TRUE(eng::Log::contains("終了済みかバグだよ"));

    EXPECT_EQ(MainStoryManager::Instance->StoryData->Story[S::Ibe], 0);
    // The corrected value is also written back: the setting held -4, and a missing one would read
    // as -1.
    EXPECT_EQ(eng::Prefs::getInt("isobe", -1), 0);
    EXPECT_TRUE(eng::Log::contains("settings: isobe"));
    EXPECT_TRUE(Requestable(S::Ibe)) << "Tuesday: I部 meets the player from the first chapter";
}

using RandomNames = kigyo::test::GameTest;

// A check by sampling: 3,000 draws from a fixed seed, so a failure comes back at the same draw.
TEST_F(RandomNames, NeverGiveAStoryCharactersName) {
    eng::Random::seed(3);
    auto* roster = CharacterManager::GetInstance();
    for (int i = 0; i < 3000; ++i)
        ASSERT_FALSE(MainStoryData::HasSubCharacter(roster->RandomName()));
}

} // namespace
