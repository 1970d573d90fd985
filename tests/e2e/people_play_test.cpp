// The people on the maps from end to end, through what a player presses: I知's talks up to
// the gift, I部's quiz failed once and then passed, and a chat and a meal with a member on
// the company floor.
#include "characters/character_manager.hpp"
#include "characters/player_manager.hpp"
#include "events/main_story_manager.hpp"
#include "field/create_non_player.hpp"
#include "field/non_player_chara.hpp"
#include "items/item_manager.hpp"
#include "support/driven_game.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Follows two people's story arcs on the town map and a member's talks on the company floor,
// pressing what a player presses and reading the results from the game's singletons. Time ties the
// steps together: talks and rests spend half-days, and who is standing on the map depends on the
// date, the arc's progress and the player's levels. The number and order of rests therefore
// matter. Levels, money and the company are set directly in the player and member data before the
// steps that need them.
class PeoplePlayTest : public kigyo::test::DrivenGameTest {
protected:
    void SetUp() override {
        DrivenGameTest::SetUp();
        playToTheTownWithoutAJob();
        // Later dates are counted from here. The first number is the half-day (0 morning, 1
        // afternoon), the second the weekday (1 is Tuesday), the third the week.
        ASSERT_EQ(date(), (std::vector<int>{0, 1, 0, 0, 0})) << "Tuesday morning\n" << out.str();
    }
    static CharacterData& me() { return PlayerManager::GetInstance()->Mystatus.Mydata; }
    static int progress(MainStoryData::STORY_STATE state) {
        return MainStoryManager::Instance->StoryData->Story[state];
    }
    // Without a figure manager nobody is standing, so the answer is false and not a crash.
    static bool standing(const std::string& name) {
        if (!CreateNonPlayer::nonplayer) return false;
        const auto shown = CreateNonPlayer::nonplayer->ShownFigures();
        return std::any_of(shown.begin(), shown.end(), [&](NonPlayerChara* f) { return f->Name() == name; });
    }
    bool rest() { return run({"enter House", "idle", "tap 休憩する", "advance", "idle"}); }
    // A player at level 1 in the abilities the arcs wait for.
    static void beginner() {
        for (AbilityNumber a : {AbilityNumber::Technique, AbilityNumber::Sales, AbilityNumber::Leadership})
            me().Ability[ToIndex(a)] = 0;
        // The abilities were written directly, so the levels have to be worked out again from
        // them.
        PlayerManager::GetInstance()->CheckMyLevel();
    }
};

TEST_F(PeoplePlayTest, IchiTalksThreeTimesAndGivesHerBookOnceThePlayerHasGrown) {
    ASSERT_TRUE(standing("I知"));
    ASSERT_TRUE(run({"talk I知", "advance", "idle"}));
    EXPECT_EQ(progress(MainStoryData::Ichi), 1);
    EXPECT_EQ(date(), (std::vector<int>{1, 1, 0, 0, 0})) << "the talk took the morning";
    ASSERT_TRUE(run({"talk I知", "advance", "idle"}));
    EXPECT_EQ(date(), (std::vector<int>{0, 2, 0, 0, 0}));
    EXPECT_FALSE(standing("I知")) << "Wednesday is her day off";
    // Two rests lead from Wednesday morning to Thursday morning {0, 3, 0, 0, 0}, when she can be
    // met again.
    ASSERT_TRUE(rest());
    ASSERT_TRUE(rest());
    // Set back just before the third talk, so that nothing learned earlier can already meet the
    // book's condition.
    beginner();
    ASSERT_TRUE(run({"talk I知", "advance", "idle"}));
    EXPECT_EQ(progress(MainStoryData::Ichi), 3);
    // The book waits for Technique and Leadership at level 2; her talk taught Leadership only.
    EXPECT_FALSE(standing("I知"));
    PlayerManager::GetInstance()->UpdateAbility(AbilityNumber::Technique, 1);
    // The third talk ended on Thursday afternoon, so one rest brings Friday morning, and she
    // appears with the new half-day.
    ASSERT_TRUE(rest());
    ASSERT_TRUE(standing("I知")) << "Friday morning, grown enough";
    ASSERT_TRUE(run({"talk I知", "advance", "idle"}));
    EXPECT_NE(out.str().find("を貰った！"), std::string::npos) << out.str();
    EXPECT_EQ(
        ItemManager::Instance->ItemData.GetItemNum(ItemName(ItemName::DISPOSABLE_STATE::NotForSale_IchiBook)),
        1);
    EXPECT_TRUE(MainStoryManager::Instance->IsEndStory(MainStoryData::Ichi));
    EXPECT_FALSE(standing("I知"));
}

TEST_F(PeoplePlayTest, IbeRestartsAfterAWrongAnswerAndJoinsWhenBothAnswersAreRight) {
    beginner();
    ASSERT_TRUE(run({"talk I部", "advance", "tap 居酒屋に行く", "advance", "idle"}));
    EXPECT_EQ(progress(MainStoryData::Ibe), 1);
    ASSERT_TRUE(run({"talk I部", "advance", "tap 自分が有名になれる会社", "advance", "idle"}));
    EXPECT_EQ(progress(MainStoryData::Ibe), 0) << "a wrong answer starts the arc again";
    EXPECT_EQ(date(), (std::vector<int>{0, 2, 0, 0, 0}));
    // The wrong answer cost its half-day too, so two rests lead from Wednesday to Thursday
    // morning.
    ASSERT_TRUE(rest());
    ASSERT_TRUE(rest());
    // Thursday: the meeting again, now as a re-meeting.
    ASSERT_TRUE(run({"talk I部", "advance", "tap 食事に行く", "advance", "idle"}));
    ASSERT_TRUE(run({"talk I部", "advance", "tap 世の中の役に立つ会社", "advance", "idle"}));
    EXPECT_EQ(progress(MainStoryData::Ibe), 2);
    // The two talks on Thursday end on Friday morning {0, 4, 0, 0, 0}. Four rests pass Friday
    // afternoon, both halves of day 0 of the next week, and stop at its Tuesday morning.
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(rest());
    ASSERT_EQ(date(), (std::vector<int>{0, 1, 1, 0, 0})) << "Tuesday morning of the second week";
    EXPECT_FALSE(standing("I部")) << "the last question waits for the levels";
    for (AbilityNumber a : {AbilityNumber::Technique, AbilityNumber::Sales, AbilityNumber::Leadership})
        PlayerManager::GetInstance()->UpdateAbility(a, 6);
    // No half-day passes after the levels rise, so the figures are placed again by hand; otherwise
    // I部 would still be absent for the talk below.
    CreateNonPlayer::Init();
    ASSERT_TRUE(run({"talk I部", "advance", "tap 自分と違う考えを持っているから", "advance", "idle"}));
    const CharacterStatus* ibe = CharacterManager::GetInstance()->Find("I部");
    ASSERT_NE(ibe, nullptr) << out.str();
    EXPECT_GT(ibe->Mydata.Role, 0) << "I部 is a company member";
    EXPECT_TRUE(MainStoryManager::Instance->IsEndStory(MainStoryData::Ibe));
}

TEST_F(PeoplePlayTest, AChatAndAMealWithAMemberTakeHalfDaysAndRaiseTheirLiking) {
    // A company of one founded earlier: the member K部 without a boss.
    me().Role = PlayerManager::PresidentRole;
    // Each pair is a number and its unit, so this is the all-zero date, one day before the current
    // Tuesday.
    me().Daydata = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}};
    me().Money = 50000;
    CharacterStatus member;
    member.Mydata.Name = "K部";
    member.Mydata.Role = 1;
    member.Mydata.Dissatisfaction = 20;
    CharacterManager::GetInstance()->CharacterStatuses.push_back(member);
    // Finds the member again on each call and returns a copy, so every check sees the current
    // values; the local member was only copied into the list and does not follow the game.
    const auto kbu = [] { return CharacterManager::GetInstance()->Find("K部")->Mydata; };

    ASSERT_TRUE(run({"enter Company", "idle"}));
    ASSERT_TRUE(standing("K部"));
    ASSERT_TRUE(run({"talk K部", "advance", "expect 業務の話をする", "expect 麻雀に誘う"}));
    EXPECT_TRUE(fails("expect 食事に誘う")) << "no meal in the morning";
    ASSERT_TRUE(run({"tap 雑談をする", "advance", "idle"}));
    EXPECT_EQ(date(), (std::vector<int>{1, 1, 0, 0, 0})) << "the chat took the morning";
    EXPECT_EQ(kbu().Dissatisfaction, 10) << "halved";
    EXPECT_EQ(kbu().Ability[ToIndex(AbilityNumber::Favorite)], 1);

    // The player is still on the company floor after the chat, and it is now afternoon, so the
    // meal is on offer.
    ASSERT_TRUE(run({"talk K部", "advance", "tap 食事に誘う", "advance", "idle"}));
    EXPECT_NE(out.str().find("食費代として"), std::string::npos) << out.str();
    EXPECT_EQ(date(), (std::vector<int>{0, 2, 0, 0, 0}));
    // The meal cost 4,000 yen: 50,000 - 4,000 = 46,000.
    EXPECT_EQ(me().Money, 46000);
    // The chat gave 1 and the meal 2 more.
    EXPECT_EQ(kbu().Ability[ToIndex(AbilityNumber::Favorite)], 3);
    // Halved a second time: 20 to 10 by the chat, 10 to 5 by the meal.
    EXPECT_EQ(kbu().Dissatisfaction, 5);
}

} // namespace
