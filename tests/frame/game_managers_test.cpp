// The managers the game screen brings up, each on its own: story progress, the turn-check
// entry point, the goals button count and the menu bar's visibility.
#include "app/game_boot.hpp"
#include "characters/player_manager.hpp"
#include "engine/base/color.hpp"
#include "engine/base/log.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/io/prefs.hpp"
#include "engine/ui/widgets/button.hpp"
#include "engine/ui/widgets/image.hpp"
#include "engine/ui/widgets/text.hpp"
#include "events/confirm_event_manager.hpp"
#include "events/main_story_data.hpp"
#include "events/main_story_manager.hpp"
#include "frame/fade_contorller.hpp"
#include "frame/scene_manager.hpp"
#include "goals/purpose_button.hpp"
#include "menus/menu_button_controller.hpp"
#include "start/root.hpp"
#include "support/game_test.hpp"

#include <functional>
#include <string>

namespace {

using STORY = MainStoryData::STORY_STATE;

class GameManagersTest : public kigyo::test::GameTest {
protected:
    static void step(int frames = 1) { eng::Engine::current().run(frames); }
    // Returns a reference into the player singleton, so a value written through it is what the
    // managers read next.
    static CharacterData& player() { return PlayerManager::GetInstance()->Mystatus.Mydata; }
};

// For the tutorial and the first arc the rows sit on both sides of the limit: 2 is open and 3
// ended, 3 is open and 4 ended.
TEST_F(GameManagersTest, StoryArcsEndWhenTheirStoredProgressReachesTheirTotal) {
    struct Case {
        const char* key;
        int progress;
        STORY state;
        bool ended;
    };
    const Case cases[] = {
        {"tutorial", 2, MainStoryData::Tutorial, false}, {"tutorial", 3, MainStoryData::Tutorial, true},
        {"ijichi", 3, MainStoryData::Ichi, false},       {"ijichi", 4, MainStoryData::Ichi, true},
        {"asada", 5, MainStoryData::Ada, true},          {"ichikawa", 2, MainStoryData::Ikawa, false},
        {"isobe", 3, MainStoryData::Ibe, true},          {"yoshihisa", 0, MainStoryData::Yhisa, false},
    };
    for (const Case& c : cases) {
        // Wipes the progress of the row before, so a result can come from this row's key alone.
        eng::Prefs::deleteAll();
        eng::Prefs::setInt(c.key, c.progress);
        EXPECT_EQ(MainStoryData().IsEndStory(c.state), c.ended) << c.key << " = " << c.progress;
    }
}

// This arc has no stored progress: the player's founding date decides, and setting it ends the arc
// at once.
TEST_F(GameManagersTest, TheFoundingArcEndsWithAFoundingDate) {
    EXPECT_FALSE(MainStoryData().IsEndStory(MainStoryData::Founding));
    player().Daydata = DayDate(5);
    EXPECT_TRUE(MainStoryData().IsEndStory(MainStoryData::Founding));
}

TEST_F(GameManagersTest, RequestsReachOnlyOpenArcsAndKnownSideCharacters) {
    std::vector<STORY> requested;
    // RegisterArc takes a factory that is given the story data and returns the handler. These
    // handlers just note their arc, which shows where a request ended up.
    for (STORY s : {MainStoryData::Ichi, MainStoryData::Ada})
        MainStoryData::RegisterArc(s, [&requested, s](MainStoryData&) {
            return [&requested, s](eng::Action) { requested.push_back(s); };
        });
    // 4 is the total of this arc, so it counts as ended: the request below is turned into a
    // warning and never reaches the handler.
    eng::Prefs::setInt("ijichi", 4);
    MainStoryData story;
    story.RequestStoryEvent(MainStoryData::Ichi, {});
    EXPECT_TRUE(requested.empty());
    EXPECT_TRUE(
        eng::Log::contains("ストーリー入ってないよ。\n終了済みかバグだよ。  Ichi", eng::LogLevel::Warning));

    // A side character's name is translated to an arc first; an unknown name is logged and nothing
    // is requested.
    story.RequestStoryEvent("A田");
    EXPECT_EQ(requested, std::vector<STORY>{MainStoryData::Ada});
    story.RequestStoryEvent("Z木");
    EXPECT_TRUE(eng::Log::contains("その名前のサブキャラクターは存在しません"));
    EXPECT_EQ(requested.size(), 1u);

    story.UpdateSaveData(MainStoryData::Ada, 2);
    EXPECT_EQ(eng::Prefs::getInt("asada"), 2) << "progress is stored at once";
}

TEST_F(GameManagersTest, ATurnCheckClearsFirstAwakeAndHandsOverTheHalfDay) {
    // Set beforehand, so that the check below sees the turn check clear it.
    Root::FirstAwake = true;
    auto* checks = eng::World::create("Game").addComponent<ConfirmEventManager>();
    EXPECT_EQ(ConfirmEventManager::Instance, checks);
    EXPECT_EQ(checks->LivingExpenses, 70000);
    checks->RequestCheckEvent(false);
    EXPECT_FALSE(Root::FirstAwake);
    EXPECT_TRUE(checks->PlayerTurn);
}

// A replaced continuation is good for a single use: running it puts the default back.
TEST_F(GameManagersTest, AChangedContinuationRunsOnceAndNotAfterTheGameEnded) {
    eng::World::create("Root").addComponent<SceneManager>();
    // The default continuation starts a fade, which needs the curtain's screen registered and a
    // scene manager in place.
    GameBoot::RegisterScreens();
    auto* checks = eng::World::create("Game").addComponent<ConfirmEventManager>();
    int changed = 0;
    checks->ChangeCheckEventAction([&changed] { ++changed; });
    checks->endCheckEvent();
    EXPECT_EQ(changed, 1);
    checks->endCheckEvent();
    EXPECT_EQ(changed, 1) << "back to the default continuation, which fades";
    EXPECT_TRUE(FadeContorller::drawFadeFlg);

    // With the game ended, even a newly set continuation is not run, so the count stays at 1.
    checks->EndFlg = true;
    checks->ChangeCheckEventAction([&changed] { ++changed; });
    checks->endCheckEvent();
    EXPECT_EQ(changed, 1);
}

class PurposeCountTest : public GameManagersTest {
protected:
    void SetUp() override {
        GameManagersTest::SetUp();
        // The button's image, the badge and its text are built before the component is added, so
        // they are there whenever it looks for them.
        eng::Object& b = eng::World::create("PurposeButton");
        b.addComponent<eng::Image>();
        eng::Object& badge = eng::World::create("CountImage", &b);
        eng::World::create("CountText", &badge).addComponent<eng::Text>();
        button = b.addComponent<PurposeButton>();
        // Enough money to raise nothing, so a test starts from a calm state and changes just what
        // it needs.
        player().Money = 100000;
    }
    PurposeButton* button = nullptr;
};

// The limits as the rows show them: money up to 5000 is a danger and up to 30000 a warning;
// fatigue and strain warn from 50 and are a danger from 80. The count adds up the values that
// raise something, and the state is the worst of them: 5000, 90 and 60 give 3 and Danger.
TEST_F(PurposeCountTest, CountsWarningsAndDangersOfThePlayer) {
    struct Case {
        int money, fatigue, strain, count;
        PurposeButton::PURPOSE_STATE state;
    };
    using P = PurposeButton::PURPOSE_STATE;
    const Case cases[] = {
        {5000, 0, 0, 1, P::Danger},     {5001, 0, 0, 1, P::Warning},    {30000, 0, 0, 1, P::Warning},
        {30001, 0, 0, 0, P::Safety},    {100000, 80, 0, 1, P::Danger},  {100000, 79, 0, 1, P::Warning},
        {100000, 49, 49, 0, P::Safety}, {100000, 50, 80, 2, P::Danger}, {5000, 90, 60, 3, P::Danger},
    };
    for (const Case& c : cases) {
        player().Money = c.money;
        player().Physicalhelth = c.fatigue;
        player().Mentalhelth = c.strain;
        const auto r = PurposeButton::Evaluate();
        EXPECT_EQ(r.count, c.count) << c.money << " " << c.fatigue << " " << c.strain;
        EXPECT_EQ(r.state, c.state) << c.money << " " << c.fatigue << " " << c.strain;
    }
}

TEST_F(PurposeCountTest, RequestCheckColoursTheButtonAndShowsTheBadgeOnlyWithACount) {
    step();
    button->RequestCheck();
    EXPECT_EQ(button->purposeImage->color(), *eng::Color::fromHex(PurposeButton::SafetyColor));
    EXPECT_FALSE(button->purposeCountImage->activeSelf());
    player().Money = 0;
    player().Physicalhelth = 60;
    // No money is a danger and a fatigue of 60 a warning, so the badge reads 2 while the colour
    // follows the worse of the two.
    button->RequestCheck();
    EXPECT_EQ(button->purposeImage->color(), *eng::Color::fromHex(PurposeButton::DangerColor)) << "red wins";
    EXPECT_TRUE(button->purposeCountImage->activeSelf());
    EXPECT_EQ(button->purposeCountText->text(), "2");
}

class MenuBarTest : public GameManagersTest {
protected:
    void SetUp() override {
        GameManagersTest::SetUp();
        eng::World::create("Root").addComponent<SceneManager>();
        GameBoot::RegisterScreens();
    }
    // The screen loads over several frames, so this steps until the callback has run, at most ten
    // times. The callback sets a local by reference and therefore has to come within that time.
    MenuButtonController* load() {
        bool done = false;
        MenuButtonController::Load([&done] { done = true; });
        for (int i = 0; i < 10 && !done; ++i)
            step();
        return eng::World::find(MenuButtonController::SceneName)->getComponent<MenuButtonController>();
    }
};

// No progress is stored, so the tutorial counts as running and loading the bar raises the flag.
TEST_F(MenuBarTest, DuringTheTutorialTheBarIsHiddenUntilTheFlagIsCleared) {
    eng::World::create("Story").addComponent<MainStoryManager>();
    MenuButtonController* bar = load();
    EXPECT_TRUE(MenuButtonController::EventModalFlg);
    EXPECT_FALSE(bar->canvas->activeSelf());
    MenuButtonController::EventModalFlg = false;
    // The flag is a plain static, and the bar follows it on its next frame even while its canvas
    // is hidden.
    step();
    EXPECT_TRUE(bar->canvas->activeSelf());
}

TEST_F(MenuBarTest, FiveButtonsAndHomeMakesThemInteractiveAgain) {
    // 3 is the tutorial's total, so the story counts it as ended and the flag stays down.
    eng::Prefs::setInt("tutorial", 3);
    eng::World::create("Story").addComponent<MainStoryManager>();
    MenuButtonController* bar = load();
    EXPECT_FALSE(MenuButtonController::EventModalFlg);
    for (eng::Button* b : bar->button)
        ASSERT_NE(b, nullptr);
    bar->SetButtonInteractable(false);
    // Home alone is switched on by hand, so the other four becoming interactive again is the work
    // of its click.
    bar->button[MenuButtonController::Home]->setInteractable(true);
    bar->button[MenuButtonController::Home]->click();
    for (eng::Button* b : bar->button)
        EXPECT_TRUE(b->interactable());
}

} // namespace
