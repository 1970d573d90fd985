// The people on the maps on a running game: who is placed where, the bubbles, the menus by
// half-day and money, the dissatisfied member, and the encounter that passes no time.
#include "events/turn_test_fixture.hpp"

#include "characters/characters_support.hpp"
#include "dialogue/choice_modal_controller.hpp"
#include "engine/base/random.hpp"
#include "events/main_story_manager.hpp"
#include "field/create_non_player.hpp"
#include "field/non_player_chara.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using kigyo::test::AddToRoster;
using kigyo::test::Person;

// Checks who stands on the maps and what talking to them offers. The rules tests feed a roster to
// SetCompanyCharacters or SetFieldCharacters and read the static name lists these fill. The game
// tests boot first, then set up the player and the roster, place the people by Create or by
// entering the company, and drive the talk with commands. Offered reads the open menu from a
// static dictionary, so labels must be taken before a choice closes it.
CharacterData Member(std::string name, int dissatisfaction, std::string boss = "non") {
    CharacterData d = Person(std::move(name), {}, 1);
    d.Dissatisfaction = dissatisfaction;
    d.Boss = std::move(boss);
    return d;
}

// Keeps the order given, which the tie between equally dissatisfied members depends on.
std::vector<CharacterStatus> Roster(std::initializer_list<CharacterData> people) {
    std::vector<CharacterStatus> out;
    for (const CharacterData& d : people)
        out.emplace_back(d, false);
    return out;
}

class NonPlayerTest : public kigyo::test::TurnGameTest {
protected:
    // Gives null for a name that is not among the shown figures.
    NonPlayerChara* Figure(const std::string& name) {
        for (NonPlayerChara* f : CreateNonPlayer::nonplayer->ShownFigures())
            if (f->Name() == name) return f;
        return nullptr;
    }
    // Labels come in the dictionary's own order, which one test compares exactly; with no
    // dictionary the list is empty.
    std::vector<std::string> Offered() {
        std::vector<std::string> labels;
        if (ChoiceModalController::buttonDictionary)
            for (const auto& [label, action] : *ChoiceModalController::buttonDictionary)
                labels.push_back(label);
        return labels;
    }
};

TEST(CreateNonPlayerRules, CompanyFloorTakesTheBosslessAndTheDissatisfiedMostDissatisfiedFirst) {
    CreateNonPlayer::SetCompanyCharacters(
        Roster({Member("A藤", 10, "B藤"), Member("C藤", 5), Member("D藤", 60, "C藤"), Person("E藤"),
                Member("T口", 90), Member("D藤", 55), Member("F藤", 5), Member("G藤", 0), Member("H藤", 0)}));
    // A藤 has a boss and is content; E藤 is an acquaintance; T口 never stands on a map; a
    // second D藤 stands once; ties keep the roster's order and the fifth is left out.
    EXPECT_EQ(CreateNonPlayer::CompanyCharaName, (CreateNonPlayer::Names{"D藤", "C藤", "F藤", "G藤"}));
}

TEST(CreateNonPlayerRules, TownPutsStoryCharactersFirstThenEachAcquaintanceOnce) {
    // N塚 is a member, not an acquaintance, and so takes no place in town.
    CreateNonPlayer::SetFieldCharacters(Roster({Person("K部"), Person("K部"), Member("N塚", 0)}),
                                        {"I知", "I部"});
    EXPECT_EQ(CreateNonPlayer::FieldCharaName, (CreateNonPlayer::Names{"I知", "I部", "K部", ""}))
        << "two story characters and one acquaintance (named twice) leave the fourth slot empty";

    // Five eligible names compete for four slots, so one is left out of each draw. Collecting the
    // names seen in the first slot shows whether the order varies; with an even draw, 50 rounds
    // yielding two names or fewer is practically impossible.
    std::vector<std::string> seen;
    for (int draw = 0; draw < 50; ++draw) {
        CreateNonPlayer::SetFieldCharacters(Roster({Person("A藤"), Person("B藤"), Person("C藤"),
                                                    Person("D藤"), Person("E藤"), Person("T口")}),
                                            {});
        const auto& names = CreateNonPlayer::FieldCharaName;
        for (const std::string& n : names) {
            ASSERT_NE(n, "T口");
            ASSERT_EQ(std::count(names.begin(), names.end(), n), 1) << "each name once";
        }
        if (std::find(seen.begin(), seen.end(), names[0]) == seen.end()) seen.push_back(names[0]);
    }
    EXPECT_GT(seen.size(), 2u) << "acquaintances are drawn at random";
}

TEST_F(NonPlayerTest, ADissatisfiedMemberWithABossStandsWithARedBubbleAndOnlyTalksAboutIt) {
    Boot(Date(1, 1));
    Me().Role = PlayerManager::PresidentRole;
    Me().Daydata = DayCanvasManager::Instance->NowTime();
    AddToRoster(Member("K部", 0));
    // Having a boss would keep N塚 off the floor; the dissatisfaction of 60 is what brings the
    // figure there. K部 stands there as a member without a boss.
    AddToRoster(Member("N塚", 60, "K部"));
    Run("enter Company");
    Run("idle");
    NonPlayerChara* member = Figure("N塚");
    ASSERT_NE(member, nullptr);
    EXPECT_TRUE(member->BubbleShown());
    EXPECT_EQ(member->BubbleColor(), NonPlayerChara::DissatisfiedBubble);
    EXPECT_FALSE(Figure("K部")->BubbleShown());

    Run("talk N塚");
    EXPECT_NE(EventModalController::eventPath.find("Dissatisfaction"), std::string::npos)
        << "no menu, the complaint";
    // The complaint has to be played to its end before its effect, 60 down to 30, can be read from
    // the roster.
    FinishChain();
    EXPECT_EQ(CharacterManager::GetInstance()->Find("N塚")->Mydata.Dissatisfaction, 30);
}

TEST_F(NonPlayerTest, DrinkOffersNeedTheAfternoonAndMoreThanTenThousandYen) {
    struct Case {
        int time;
        int money;
        bool offered;
    };
    // The first number is the half-day, 0 for morning and 1 for afternoon. The last two cases sit
    // on either side of the limit: exactly 10000 is not enough, 10001 is.
    for (const Case& c : {Case{0, 50000, false}, Case{1, 10000, false}, Case{1, 10001, true}}) {
        SCOPED_TRACE("time " + std::to_string(c.time) + ", money " + std::to_string(c.money));
        // Each case needs a new game, or the roster and calendar of the previous one would carry
        // over. The qualified calls run GameTest's own versions, not an override further down.
        GameTest::TearDown();
        GameTest::SetUp();
        Boot(Date(1, 1));
        // The morning case: the calendar put back to a morning the player has free.
        DayCanvasManager::Instance->SaveDataLoad(Date(c.time, 1));
        Me().Money = c.money;
        Me().Role = PlayerManager::PresidentRole;
        // Read after the calendar has been set, so that the player's date agrees with the half-day
        // under test.
        Me().Daydata = DayCanvasManager::Instance->NowTime();
        AddToRoster(Member("K部", 0));
        AddToRoster(Person("H爪"));
        // The names are chosen from the roster as it is now, so this follows the additions, and
        // Create follows the choice.
        CreateNonPlayer::SetFieldCharacters(CharacterManager::GetInstance()->CharacterStatuses, {});
        CreateNonPlayer::nonplayer->Create(false);
        Run("talk H爪");
        Run("advance");
        const auto town = Offered();
        EXPECT_EQ(std::count(town.begin(), town.end(), NonPlayerChara::DrinkChoice), c.offered ? 1 : 0);
        // Leaving by this choice passes no time, so the company menu below is tested in the same
        // half-day as the town's.
        Run("tap 用事はない");
        Run("advance");
        Run("idle");

        Run("enter Company");
        Run("idle");
        Run("talk K部");
        Run("advance");
        const auto company = Offered();
        EXPECT_EQ(std::count(company.begin(), company.end(), NonPlayerChara::MealChoice), c.offered ? 1 : 0);
        EXPECT_EQ(std::count(company.begin(), company.end(), NonPlayerChara::DrinkChoice), c.offered ? 1 : 0);
    }
}

TEST_F(NonPlayerTest, NothingToDoPassesNoTimeAndTheKeptMenuDropsADrinkThePlayerCannotPay) {
    Boot(Date(1, 1));
    Me().Money = 20000;
    AddToRoster(Person("H爪"));
    CreateNonPlayer::SetFieldCharacters(CharacterManager::GetInstance()->CharacterStatuses, {});
    CreateNonPlayer::nonplayer->Create(false);
    const auto before = Now();
    Run("talk H爪");
    Run("advance");
    EXPECT_EQ(Offered().size(), std::size_t(NonPlayerChara::FieldEventChoiceCount));
    Run("tap 用事はない");
    Run("advance");
    Run("idle");
    EXPECT_EQ(Now(), before);
    EXPECT_TRUE(Checks().PlayerTurn);

    // Exactly at the limit, so the drink disappears although the half-day and the figure are
    // unchanged.
    Me().Money = 10000;
    Run("talk H爪");
    Run("advance");
    EXPECT_EQ(Offered(), (std::vector<std::string>{"雑談をする", "用事はない"}));
}

TEST(NonPlayerMahjong, TheOutcomeIsGoodWithTheChanceItsLevelGives) {
    // A fixed seed makes the draws repeatable, so the tolerance below cannot fail by chance from
    // run to run.
    eng::Random::seed(7);
    for (int level : {1, 15}) {
        const float p = static_cast<float>(level) / 17.0f * 0.5f;
        int good = 0;
        constexpr int draws = 4000;
        for (int i = 0; i < draws; ++i) {
            const float par = NonPlayerChara::CalcPar(p);
            ASSERT_GE(par, 0.0f);
            ASSERT_LE(par, p + 0.5f);
            good += par > NonPlayerChara::MahjongPercentage;
        }
        // For an even draw from 0 to p + 0.5 and a threshold of 0.3, the good share is (p + 0.2) /
        // (p + 0.5). Level 1 gives p = 0.029 and a share of about 0.43; level 15 gives p = 0.441
        // and about 0.68. With 4000 draws the standard deviation is near 0.008, so 0.03 leaves
        // ample room.
        EXPECT_NEAR(double(good) / draws, (p + 0.2) / (p + 0.5), 0.03) << "level " << level;
    }
}

} // namespace
