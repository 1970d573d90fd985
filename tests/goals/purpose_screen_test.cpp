// The goals button and the goals screen it opens: rows in order with their colours, the
// badge, hiding and refreshing the one screen.
#include "app/game_boot.hpp"
#include "characters/character_manager.hpp"
#include "characters/player_manager.hpp"
#include "engine/base/color.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/io/prefs.hpp"
#include "engine/ui/screens.hpp"
#include "engine/ui/widgets/button.hpp"
#include "engine/ui/widgets/image.hpp"
#include "engine/ui/widgets/text.hpp"
#include "frame/scene_manager.hpp"
#include "goals/purpose_button.hpp"
#include "goals/purpose_controller.hpp"
#include "support/game_test.hpp"

#include <string>
#include <vector>

namespace {

// Each test starts with a salaried player who has a million yen and a finished tutorial, then
// changes the live record and asks for a check or a screen.
class PurposeScreenTest : public kigyo::test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        eng::World::create("Root").addComponent<SceneManager>();
        GameBoot::RegisterScreens();
        // With 1 here the screen would show a tutorial direction instead of the ordinary advice.
        eng::Prefs::setInt("tutorial", 3);
        // The goals button as the map screen lays it out: image, button and badge.
        eng::Object& b = eng::World::create("PurposeButton");
        b.addComponent<eng::Image>();
        pressable = b.addComponent<eng::Button>();
        eng::Object& badge = eng::World::create("CountImage", &b);
        eng::World::create("CountText", &badge).addComponent<eng::Text>();
        // Added last, once the image, the button and the badge with its text exist. Nothing is
        // handed to it, yet the tests read all of these back through its fields.
        button = b.addComponent<PurposeButton>();
        player().Money = 1000000;
        player().Role = 1;
        step();
    }
    static void step(int frames = 1) { eng::Engine::current().run(frames); }
    // A reference into the live player record, so a change counts at the next check without being
    // saved.
    static CharacterData& player() { return PlayerManager::GetInstance()->Mystatus.Mydata; }
    // Loading may take some frames, so this waits up to ten and returns null if no screen came;
    // callers must assert on the result. A screen that already exists is returned at once.
    static PurposeController* open() {
        for (int i = 0; i < 10 && !PurposeController::instance; ++i)
            step();
        return PurposeController::instance;
    }
    struct Shown {
        std::string text;
        // The defaulted comparison compares this pointer, not the characters, so expected rows
        // must use the PurposeCheck constants and not a literal with the same text.
        const char* colour;
        bool operator==(const Shown&) const = default;
    };
    static std::vector<Shown> shownRows(const PurposeController& screen) {
        std::vector<Shown> rows;
        for (std::size_t i = 0; i < screen.images.size(); ++i) {
            eng::Image* row = screen.images[i];
            // The screen holds a set of row images and leaves the spare ones inactive.
            if (!row->object().activeSelf()) continue;
            // Stays "?" when the tint is none of the three colours, so a wrong colour fails the
            // comparison.
            const char* colour = "?";
            for (const char* c :
                 {PurposeCheck::SafetyColor, PurposeCheck::WarningColor, PurposeCheck::DangerColor})
                if (row->color() == *eng::Color::fromHex(c)) colour = c;
            rows.push_back({screen.RowText(static_cast<int>(i)), colour});
        }
        return rows;
    }
    eng::Button* pressable = nullptr;
    PurposeButton* button = nullptr;
};

TEST_F(PurposeScreenTest, ThePressOpensTheScreenWithDangersThenWarningsThenAdvice) {
    player().Money = 0;
    player().Physicalhelth = 60;
    ASSERT_TRUE(pressable->click());
    PurposeController* screen = open();
    ASSERT_NE(screen, nullptr);
    // Six rows are expected, and with fewer images the last ones would be dropped.
    EXPECT_GE(screen->images.size(), 6u);
    const std::vector<Shown> expected{
        {"所持金が少なすぎです！", PurposeCheck::DangerColor},
        {"疲労が溜まっています", PurposeCheck::WarningColor},
        {"上司との仲は深まってないようだ", PurposeCheck::SafetyColor},
        {"社員を増やそう", PurposeCheck::SafetyColor},
        {"お金を増やそう", PurposeCheck::SafetyColor},
        {"ステータスを磨こう", PurposeCheck::SafetyColor},
    };
    EXPECT_EQ(shownRows(*screen), expected);
    EXPECT_EQ(screen->imageCount, 6);
    EXPECT_TRUE(screen->object().activeSelf());
}

TEST_F(PurposeScreenTest, TheEndButtonHidesAndALaterPressRefreshesTheSameScreen) {
    PurposeController::Load();
    PurposeController* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->endButton, nullptr);
    // Closing only hides the screen; the object and its instance pointer stay for the next Load.
    screen->endButton->click();
    EXPECT_FALSE(screen->object().activeSelf());

    // Nothing to report before founding: a player of standing with staff and money.
    player().Role = 0;
    for (AbilityNumber a : {AbilityNumber::Technique, AbilityNumber::Sales, AbilityNumber::Leadership})
        player().Ability[static_cast<std::size_t>(ToIndex(a))] = 40;
    // The points were written straight into the record, so the levels are brought up to date
    // before the screen judges them.
    PlayerManager::GetInstance()->CheckMyLevel();
    CharacterData member;
    member.Name = "K部";
    member.Role = 1;
    member.BusinessName = "取引先";
    CharacterManager::GetInstance()->CharacterStatuses.emplace_back(member, false);
    player().Money = 10000000;

    PurposeController::Load();
    step(2);
    // The same pointer and a single loaded screen show that Load reused the hidden one, and the
    // rows below show that it read the player's new state.
    EXPECT_EQ(PurposeController::instance, screen) << "refreshed, not loaded again";
    EXPECT_EQ(eng::Screens::loaded().size(), 1u);
    EXPECT_TRUE(screen->object().activeSelf());
    EXPECT_EQ(shownRows(*screen),
              (std::vector<Shown>{{"準備が出来たら\n起業しよう！", PurposeCheck::SafetyColor}}));
    PurposeController::ActiveOff();
    EXPECT_FALSE(screen->object().activeSelf());
}

TEST_F(PurposeScreenTest, TheTutorialGivesOneDirectionAndTheArrowTarget) {
    eng::Prefs::setInt("tutorial", 1);
    // A danger still comes before the tutorial's direction.
    player().Money = 0;
    PurposeController::Load();
    PurposeController* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(shownRows(*screen), (std::vector<Shown>{{"所持金が少なすぎです！", PurposeCheck::DangerColor},
                                                      {"役所へ行こう", PurposeCheck::SafetyColor}}));
    EXPECT_EQ(screen->tutorialDestination, 1);
}

TEST_F(PurposeScreenTest, TheButtonIsRedWithBothCountedAndGreenWithoutABadge) {
    // The salaried player has advice waiting, but advice does not count, so the badge stays
    // hidden.
    button->RequestCheck();
    EXPECT_EQ(button->purposeImage->color(), *eng::Color::fromHex(PurposeCheck::SafetyColor));
    EXPECT_FALSE(button->purposeCountImage->activeSelf());
    EXPECT_EQ(button->PurposeWarningDangerCnt, 0);

    player().Money = 0;          // danger
    // 50 and 79 are the two ends of the warning band. With the empty purse that makes one danger
    // and two warnings: a count of 3, in the danger colour.
    player().Physicalhelth = 50; // warning
    player().Mentalhelth = 79;   // warning
    button->RequestCheck();
    EXPECT_EQ(button->purposeImage->color(), *eng::Color::fromHex(PurposeCheck::DangerColor));
    EXPECT_TRUE(button->purposeCountImage->activeSelf());
    EXPECT_EQ(button->purposeCountText->text(), "3");
    EXPECT_EQ(button->PurposeWarningDangerCnt, 3);
}

} // namespace
