// From the boot screen to the title: the root object, the splash and the title button.
#include "dialogue/button_modal_controller.hpp"
#include "engine/driver.hpp"
#include "engine/engine.hpp"
#include "engine/object.hpp"
#include "engine/screens.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/image.hpp"
#include "engine/widgets/text.hpp"
#include "engine/world.hpp"
#include "frame/fade_contorller.hpp"
#include "frame/game_boot.hpp"
#include "frame/name_input_modal_controller.hpp"
#include "frame/root.hpp"
#include "frame/scene_manager.hpp"
#include "frame/sound_manager.hpp"
#include "frame/splash_controller.hpp"
#include "frame/title_controller.hpp"
#include "support/game_test.hpp"

#include <cmath>
#include <functional>
#include <sstream>

namespace {

// Runs the start of the game from the boot to the title and on into the Game screen. SetUp starts
// the boot, and each test steps the engine until a screen or a flag shows that the next stage is
// reached, tapping through the driver where a player would. Each test begins again at the boot, so
// it first has to walk through the stages before its own. Durations are taken from the engine's
// clock.
class StartScreensTest : public kigyo::test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Set before the start, so the text on the title can be foretold.
        TitleController::ApplicationVersion = "9.8.7";
        GameBoot::Start();
    }
    static void step(int frames = 1) { eng::Engine::current().run(frames); }
    // Asks before each step and once more at the end, so a condition that already holds costs no
    // frame and one met by the last step still counts. The default limit of 600 frames is 20
    // seconds at 30 frames per second.
    static bool stepUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i)
            step();
        return done();
    }
    static double now() { return eng::Engine::current().time(); }
    // Asks for the object as well as the screen, because the tests go on to fetch its controller.
    static bool titleUp() { return eng::Screens::isLoaded("Title") && eng::World::find("Title"); }
    // Must stay above driver, which is built from it: members are made in the order they are
    // declared.
    std::ostringstream out;
    eng::Driver driver{out};
};

TEST_F(StartScreensTest, TheRootObjectSetsUpTheRunAndOpensTheSplash) {
    ASSERT_TRUE(stepUntil([] { return SceneManager::Instance != nullptr; }));
    EXPECT_TRUE(Root::FirstAwake);
    EXPECT_EQ(eng::Engine::current().targetFrameRate(), 30);
    EXPECT_FALSE(eng::Engine::current().multiTouch());
    EXPECT_FALSE(eng::Screens::isLoaded(GameBoot::BootScene)) << "the root screen is loaded alone";
    ASSERT_NE(SoundManager::Instance, nullptr);
    EXPECT_EQ(SoundManager::Instance->object().parent()->name(), "Common");
    for (eng::Object* text : eng::World::find("Root")->getComponent<Root>()->debugTexts)
        EXPECT_FALSE(text->activeSelf());
    ASSERT_TRUE(stepUntil([] { return eng::Screens::isLoaded("Splash"); }));
}

TEST_F(StartScreensTest, TheSplashHoldsItsOnlyImageThenTheTitleComes) {
    ASSERT_TRUE(stepUntil([] { return eng::World::find("Splash") != nullptr; }));
    const double shown = now();
    // The curtain starting to draw marks the end of the splash, so the time between the two waits
    // is how long the image was shown.
    ASSERT_TRUE(stepUntil([] { return FadeContorller::drawFadeFlg; }));
    // Fade-in and hold at 0.75 per second each: about 2.67 s, and no fade-out of the last image.
    EXPECT_NEAR(now() - shown, 2 / 0.75, 0.15);
    auto* splash = eng::World::find("Splash")->getComponent<SplashController>();
    // Still fully opaque: the curtain covers the last image, which does not fade by itself.
    EXPECT_FLOAT_EQ(splash->drawImage->color().a, 1.0f);
    ASSERT_TRUE(stepUntil(titleUp));
    EXPECT_FALSE(eng::Screens::isLoaded("Splash"));
}

TEST_F(StartScreensTest, ATapDuringTheSplashSkipsToTheTitle) {
    ASSERT_TRUE(stepUntil([] { return eng::World::find("Splash") != nullptr; }));
    // Five frames are about 0.17 seconds, far from the natural end at about 2.67, so an early
    // title can only come from the tap.
    step(5);
    const double tapped = now();
    std::string why;
    ASSERT_TRUE(driver.execute("tap-screen", why)) << why;
    ASSERT_TRUE(stepUntil(titleUp));
    EXPECT_LT(now() - tapped, 1.0) << "skipped: only the fast curtain stands between";
}

TEST_F(StartScreensTest, TheTitleShowsTheVersionPulsesAndItsButtonWorksOnce) {
    ASSERT_TRUE(stepUntil(titleUp));
    // The title can be loaded while the curtain is still drawn, so wait for it to open before
    // going on.
    ASSERT_TRUE(stepUntil([] { return !FadeContorller::drawFadeFlg; }));
    auto* title = eng::World::find("Title")->getComponent<TitleController>();
    EXPECT_EQ(title->versionText->text(), "現在のバージョン 9.8.7");
    step(20);
    const float scale = title->titleImage->transform().localScale.x;
    // The size swings around 1 by at most 0.025: a counter of π/2 gives 1.025. After these 20
    // frames the sine must be in its positive half, hence the check for more than 1.
    EXPECT_NEAR(scale, 1 + 0.025f * std::sin(title->scaleCnt), 1e-5);
    EXPECT_GT(scale, 1.0f);
    EXPECT_EQ(SoundManager::Instance->beginBgm, SoundManager::BGM::TitleBgm);

    // A player without a name is asked for one before the game.
    title->nextButton->click();
    // The first press takes the listener off the button.
    EXPECT_EQ(title->nextButton->onClick.listenerCount(), 0u) << "a second press does nothing";
    ASSERT_TRUE(stepUntil([] { return eng::Screens::isLoaded(NameInputModalController::SceneName); }));
    EXPECT_FALSE(FadeContorller::drawFadeFlg) << "no fade while the name is asked";
    std::string why;
    ASSERT_TRUE(driver.execute("tap 決定", why)) << why;
    ASSERT_TRUE(stepUntil([] { return ButtonModalController::Current() != nullptr; }));
    step(5);
    ASSERT_TRUE(driver.execute("tap はい", why)) << why;
    // Checked straight after the tap, with no step between: the yes itself starts the curtain, and
    // Game is loaded later.
    EXPECT_TRUE(FadeContorller::drawFadeFlg);
    EXPECT_EQ(FadeContorller::fadeSpeed, FadeContorller::Normal);
    ASSERT_TRUE(stepUntil([] { return eng::Screens::isLoaded("Game"); }));
    EXPECT_FALSE(eng::Screens::isLoaded("Title"));
}

} // namespace
