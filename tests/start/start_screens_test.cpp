// From the boot screen to the title: the root object, the splash and the title button.
#include "app/game_boot.hpp"
#include "dialogue/button_modal_controller.hpp"
#include "engine/automation/driver.hpp"
#include "engine/base/log.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/io/files.hpp"
#include "engine/ui/screens.hpp"
#include "engine/ui/textures.hpp"
#include "engine/ui/widgets/button.hpp"
#include "engine/ui/widgets/image.hpp"
#include "engine/ui/widgets/text.hpp"
#include "frame/fade_contorller.hpp"
#include "frame/scene_manager.hpp"
#include "frame/sound_manager.hpp"
#include "start/name_input_modal_controller.hpp"
#include "start/root.hpp"
#include "start/splash_controller.hpp"
#include "start/title_controller.hpp"
#include "support/game_test.hpp"
#include "support/png_fixture.hpp"
#include "support/stepping.hpp"

#include <cmath>
#include <filesystem>
#include <functional>
#include <sstream>
#include <vector>

namespace {

// Boots the game as far as GameBoot::Start and leaves the rest to the tests: screens come up only
// as frames are stepped, so a test waits with stepUntil for a condition before it looks at an
// object.
class StartScreensTest : public kigyo::test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Set before the boot so that the title finds it when it builds its version text; the
        // title test looks for this same number.
        TitleController::ApplicationVersion = "9.8.7";
        GameBoot::Start();
    }
    static void step(int frames = 1) { kigyo::test::stepFrames(frames); }
    // The default limit of 600 frames is 20 s at 30 frames per second. A wait that runs out gives
    // false, so callers wrap it in an assertion.
    static bool stepUntil(const std::function<bool()>& done, int limit = 600) {
        return kigyo::test::stepUntil(done, limit);
    }
    static double now() { return eng::Engine::current().time(); }
    // Both parts are needed: the tests fetch the Title object straight after this holds, and a
    // loaded screen alone would not prove that it exists.
    static bool titleUp() { return eng::Screens::isLoaded("Title") && eng::World::find("Title"); }
    std::ostringstream out;
    // Takes a reference to `out` in its initialiser, so `out` has to stay declared above it:
    // members are initialised in the order of declaration.
    eng::Driver driver{out};
};

TEST_F(StartScreensTest, TheRootObjectSetsUpTheRunAndOpensTheSplash) {
    // The scene manager's instance marks the moment when the root object has come up; the checks
    // below depend on it.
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

// The splash images come from a folder of small fixtures, found like the build's generated ones.
class SplashSequenceTest : public StartScreensTest {
protected:
    std::filesystem::path images() const { return dataDir() / "images" / "Texture" / "Splash"; }
    void SetUp() override {
        StartScreensTest::SetUp();
        // The root is the folder above Texture, so the rest of the path matches images(). Tests
        // write their PNG files after this and before the first step, while the splash has not yet
        // looked for them.
        eng::Textures::addSearchRoot(dataDir() / "images");
    }
    // One frame of the splash as seen from outside.
    struct Sample {
        double time;
        int image;
        float alpha;
        eng::Vec2 size;
    };
    // Steps from the first image's first frame until the curtain closes towards the title.
    static std::vector<Sample> runSplash() {
        std::vector<Sample> trace;
        EXPECT_TRUE(stepUntil([] { return eng::World::find("Splash") != nullptr; }));
        auto* splash = eng::World::find("Splash")->getComponent<SplashController>();
        // 900 frames are 30 s, well above the longest run here: two images take five phases of
        // 1.33 s and a gap of 0.25 s, about 6.9 s or 208 frames.
        for (int i = 0; i < 900 && !FadeContorller::drawFadeFlg; ++i) {
            step();
            if (splash->shownImage < 0) continue; // the sequence starts a frame after the load
            trace.push_back({now(), splash->shownImage, splash->drawImage->color().a,
                             splash->drawImage->object().rect().size});
        }
        // EXPECT and not ASSERT, because googletest's fatal assertions need a function that
        // returns void.
        EXPECT_TRUE(FadeContorller::drawFadeFlg) << "the splash never ended";
        return trace;
    }
    // The time of the first sample at or after `from` that meets `pred`.
    static double firstTime(const std::vector<Sample>& t, double from,
                            const std::function<bool(const Sample&)>& pred) {
        for (const Sample& s : t)
            if (s.time >= from && pred(s)) return s.time;
        // The failure is not fatal and the caller goes on with -1; a later search from -1 covers
        // the whole trace.
        ADD_FAILURE() << "never happened after " << from;
        return -1;
    }
    // At 30 frames per second this is 40 frames.
    static constexpr double kFade = 1 / 0.75; // fade and hold each take 1.33 s
    static constexpr double kFrame = 1 / 30.0;
    // A phase may end a frame or two late: each waits a frame after its last step.
    static constexpr double kSlack = 2.5 * kFrame;
};

// Measures the phases as a chain: the moment found for one phase is where the search for the next
// begins, and each difference is compared with the length of that phase.
TEST_F(SplashSequenceTest, EachImageFadesInHoldsFadesOutAndTheLastOneStays) {
    kigyo::test::writePngFixture(images() / "01_First.png", 320, 200);
    kigyo::test::writePngFixture(images() / "02_Second.png", 200, 100);
    const auto trace = runSplash();
    ASSERT_FALSE(trace.empty());
    const double start = trace.front().time - kFrame; // the frame before the first step
    EXPECT_EQ(trace.front().image, 0);
    EXPECT_EQ(trace.front().size, (eng::Vec2{320, 200})) << "shown at its native size";

    const double opaque = firstTime(trace, start, [](const Sample& s) { return s.alpha >= 1; });
    EXPECT_NEAR(opaque - start, kFade, kSlack);
    // Has to start from `opaque`: alpha is below 1 during the fade-in too, so a search from
    // `start` would find the first frame.
    const double fading = firstTime(trace, opaque, [](const Sample& s) { return s.alpha < 1; });
    EXPECT_NEAR(fading - opaque, kFade, kSlack) << "held for 1.33 s";
    const double gone = firstTime(trace, fading, [](const Sample& s) { return s.alpha <= 0; });
    EXPECT_NEAR(gone - fading, kFade, kSlack);
    const double second = firstTime(trace, gone, [](const Sample& s) { return s.image == 1; });
    EXPECT_NEAR(second - gone, 0.25, kSlack) << "a 0.25 s gap between images";
    EXPECT_EQ(trace.back().image, 1);
    EXPECT_EQ(trace.back().size, (eng::Vec2{200, 100}));
    EXPECT_FLOAT_EQ(trace.back().alpha, 1.0f) << "the last image is not faded out";
    // Fade-in and hold only, 2.67 s. Two phases may each end late, so the slack is doubled, to
    // about 0.17 s.
    EXPECT_NEAR(trace.back().time - second, 2 * kFade, 2 * kSlack);
    ASSERT_TRUE(stepUntil(titleUp));
    EXPECT_FALSE(eng::Screens::isLoaded("Splash"));
}

TEST_F(SplashSequenceTest, ASingleUsableImageIsHeldWithoutFadingOut) {
    struct Case {
        const char* name;
        bool withDamaged; // a second file that is not a PNG is left out, with a warning
    };
    for (const Case& c : {Case{"one image", false}, Case{"one image and a damaged one", true}}) {
        SCOPED_TRACE(c.name);
        // Stops after a failed case, so that the second one does not add failures of its own to
        // the first.
        if (::testing::Test::HasFailure()) return;
        // googletest runs SetUp once per test, not per case, so the game is torn down and booted
        // again by hand. The first pass replaces the game that was just set up.
        TearDown();
        SetUp();
        kigyo::test::writePngFixture(images() / "01_Only.png", 64, 48);
        // By name this file comes before 01_Only.png, yet the samples below still expect index 0:
        // the damaged file takes up no place in the sequence.
        if (c.withDamaged) eng::files::writeAtomic(images() / "00_Broken.png", "not an image");
        const auto trace = runSplash();
        ASSERT_FALSE(trace.empty());
        const double start = trace.front().time - kFrame;
        EXPECT_NEAR(trace.back().time - start, 2 * kFade, 2 * kSlack);
        float highest = 0;
        for (const Sample& s : trace) {
            EXPECT_EQ(s.image, 0);
            // `highest` holds the alpha of the sample before, so any drop, however small, fails
            // here.
            EXPECT_GE(s.alpha, highest) << "never fades out, at " << s.time - start << " s";
            highest = s.alpha;
        }
        EXPECT_FLOAT_EQ(highest, 1.0f);
        // Checked in both directions: the warning must appear with the damaged file and be absent
        // without it.
        EXPECT_EQ(eng::Log::contains("00_Broken", eng::LogLevel::Warning), c.withDamaged);
        ASSERT_TRUE(stepUntil(titleUp));
    }
}

TEST_F(SplashSequenceTest, ATapDuringTheFirstImageSkipsToTheTitle) {
    kigyo::test::writePngFixture(images() / "01_First.png", 32, 32);
    kigyo::test::writePngFixture(images() / "02_Second.png", 32, 32);
    ASSERT_TRUE(stepUntil([] { return eng::World::find("Splash") != nullptr; }));
    auto* splash = eng::World::find("Splash")->getComponent<SplashController>();
    // Five frames are about 0.17 s, well inside the first image's fade-in of 40 frames, so the tap
    // lands while that image is still coming up.
    step(5);
    const double tapped = now();
    std::string why;
    ASSERT_TRUE(driver.execute("tap-screen", why)) << why;
    ASSERT_TRUE(stepUntil([] { return FadeContorller::drawFadeFlg; }));
    EXPECT_EQ(splash->shownImage, 0) << "the second image never comes";
    ASSERT_TRUE(stepUntil(titleUp));
    // Left alone, two images would take about 6.9 s, so one second is enough to tell a skip from a
    // normal end.
    EXPECT_LT(now() - tapped, 1.0) << "skipped: only the fast curtain stands between";
}

// Runs on the plain fixture, which writes no images and adds no search root.
TEST_F(StartScreensTest, WithoutSplashImagesTheTitleComesAtOnceAndTheGapIsLogged) {
    ASSERT_TRUE(stepUntil([] { return eng::World::find("Splash") != nullptr; }));
    const double shown = now();
    ASSERT_TRUE(stepUntil(titleUp));
    EXPECT_LT(now() - shown, 1.0);
    EXPECT_TRUE(eng::Log::contains("no splash images", eng::LogLevel::Warning));
}

TEST_F(StartScreensTest, TheTitleShowsTheVersionPulsesAndItsButtonWorksOnce) {
    ASSERT_TRUE(stepUntil(titleUp));
    // The title is loaded behind the curtain; the pulse and the button are looked at once it has
    // opened.
    ASSERT_TRUE(stepUntil([] { return !FadeContorller::drawFadeFlg; }));
    auto* title = eng::World::find("Title")->getComponent<TitleController>();
    EXPECT_EQ(title->versionText->text(), "現在のバージョン 9.8.7");
    // Lets the pulse move away from its start: with scaleCnt at 0 the sine is 0 and the scale
    // exactly 1, which would fail the check for more than 1.
    step(20);
    const float scale = title->titleImage->transform().localScale.x;
    // The expected scale is worked out from the controller's own counter, so the frame count need
    // not be exact. It stays between 0.975 and 1.025.
    EXPECT_NEAR(scale, 1 + 0.025f * std::sin(title->scaleCnt), 1e-5);
    EXPECT_GT(scale, 1.0f);
    // The whole group is drawn scaled: emblem and title alike, about the group's centre.
    for (const char* part : {"Emblem", "TitleText"}) {
        const eng::Object* o = title->titleImage->findChild(part);
        ASSERT_NE(o, nullptr) << part;
        // The layout width does not include the scale and the canvas width does, so their ratio
        // shows that the parent's scale reached this child.
        EXPECT_NEAR(o->canvasRect().width, o->uiPlacement().layout.width * scale, 0.01) << part;
    }
    EXPECT_NEAR(title->titleImage->canvasRect().center().x, 540, 0.01);
    EXPECT_EQ(SoundManager::Instance->beginBgm, SoundManager::BGM::TitleBgm);

    // A player without a name is asked for one before the game.
    title->nextButton->click();
    // The listener is gone as soon as the first click returns, before another frame could bring a
    // second press.
    EXPECT_EQ(title->nextButton->onClick.listenerCount(), 0u) << "a second press does nothing";
    ASSERT_TRUE(stepUntil([] { return eng::Screens::isLoaded(NameInputModalController::SceneName); }));
    EXPECT_FALSE(FadeContorller::drawFadeFlg) << "no fade while the name is asked";
    std::string why;
    // Nothing is typed: the suggested name already in the field is what gets confirmed.
    ASSERT_TRUE(driver.execute("tap 決定", why)) << why;
    ASSERT_TRUE(stepUntil([] { return ButtonModalController::Current() != nullptr; }));
    step(5);
    ASSERT_TRUE(driver.execute("tap はい", why)) << why;
    // The fade is set off by the answer はい, not by the title's button, which is why the flag was
    // still false above.
    EXPECT_TRUE(FadeContorller::drawFadeFlg);
    EXPECT_EQ(FadeContorller::fadeSpeed, FadeContorller::Normal);
    ASSERT_TRUE(stepUntil([] { return eng::Screens::isLoaded("Game"); }));
    EXPECT_FALSE(eng::Screens::isLoaded("Title"));
}

} // namespace
