// The fade curtain: its timings, its single instance and what runs behind it.
#include "dialogue/event_modal_manager.hpp"
#include "engine/base/log.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/screens.hpp"
#include "engine/ui/widgets/image.hpp"
#include "frame/fade_contorller.hpp"
#include "frame/frame_hooks.hpp"
#include "frame/scene_manager.hpp"
#include "support/game_test.hpp"

#include <functional>

namespace {

class FadeTest : public kigyo::test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        eng::World::create("Root").addComponent<SceneManager>();
        // The curtain is a screen of its own, loaded by name, so its controller must be registered
        // before a fade starts.
        eng::ScreenRegistry::registerController<FadeContorller>(FadeContorller::SceneName);
    }
    static void step(int frames = 1) { eng::Engine::current().run(frames); }
    static double now() { return eng::Engine::current().time(); }
    // The curtain's alpha, or -1 while there is no curtain.
    static float alpha() {
        eng::Object* fade = eng::World::find("Fade");
        if (!fade) return -1;
        auto* c = fade->getComponent<FadeContorller>();
        // A curtain object without its controller or image also counts as no curtain, so callers
        // test for 0 or more before trusting the value.
        return c && c->maskImage ? c->maskImage->color().a : -1;
    }
    // Runs a fade at `speed`, recording when the curtain started to move, when the action ran,
    // when it started to open and when the fade was over.
    struct Timeline {
        // Engine times in seconds; -1 means that the moment has not been seen.
        double firstMove = -1, action = -1, opening = -1, over = -1;
    };
    // The action writes into the local timeline by reference, so it has to run before this
    // returns. The loop lasts until the fade drops its flag, with a limit of 600 frames, or 20
    // seconds.
    Timeline runFade(int speed, const std::function<void()>& behind = {}) {
        Timeline t;
        FadeContorller::Load(
            [&t, behind] {
                t.action = now();
                if (behind) behind();
            },
            speed);
        for (int i = 0; i < 600 && FadeContorller::drawFadeFlg; ++i) {
            step();
            const float a = alpha();
            // Alpha is sampled after a whole frame, while the action notes its time within one.
            // The moments can be off by a frame, which is why the upper limits in the tests allow
            // two.
            if (t.firstMove < 0 && a > 0) t.firstMove = now();
            if (t.action >= 0 && t.opening < 0 && a >= 0 && a < 1) t.opening = now();
            if (t.action >= 0 && a >= 0) {
                EXPECT_TRUE(t.opening >= 0 || a == 1.0f) << "closed until it opens";
            }
        }
        t.over = now();
        return t;
    }
};

constexpr double kFrame = 1.0 / 30.0;

struct SpeedCase {
    const char* name;
    int speed;
    double closing; // seconds from the first move to the closed curtain, without the last frame
};

class FadeSpeedTest : public FadeTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(FadeSpeedTest, ClosesAtItsSpeedAndStaysClosedAtLeastThreeQuartersOfASecond) {
    const SpeedCase c = GetParam();
    const Timeline t = runFade(c.speed);
    // Stops here if the action never ran, as the differences below would be taken from -1.
    ASSERT_GE(t.action, 0) << "the action ran behind the curtain";
    const double closing = t.action - t.firstMove;
    // For Normal the closing time has to lie between 0.5 and about 0.567 seconds, the limit plus
    // two frames; the 1e-6 absorbs rounding of the summed frame times.
    EXPECT_GE(closing, c.closing - 1e-6);
    EXPECT_LE(closing, c.closing + 2 * kFrame + 1e-6);
    EXPECT_GE(t.opening - t.action, 0.75);
    EXPECT_LE(t.opening - t.action, 0.75 + 2 * kFrame + 1e-6);
    EXPECT_FALSE(FadeContorller::drawFadeFlg);
    // The flag drops before the screen is gone, so the unloading gets two more frames.
    step(2);
    EXPECT_FALSE(eng::Screens::isLoaded("Fade")) << "the curtain screen is unloaded afterwards";
}

INSTANTIATE_TEST_SUITE_P(Speeds, FadeSpeedTest,
                         ::testing::Values(SpeedCase{"Low", FadeContorller::Low, 1.0},
                                           SpeedCase{"Normal", FadeContorller::Normal, 0.5},
                                           SpeedCase{"High", FadeContorller::High, 0.25}),
                         [](const ::testing::TestParamInfo<SpeedCase>& info) { return info.param.name; });

TEST_F(FadeTest, StaysClosedWhileAScreenIsLoading) {
    double released = -1;
    FadeContorller::Load(
        [] {
            // No controller is registered under this name, so the load never finishes and its
            // entry stays in LoadingList, which is what holds the curtain.
            SceneManager::Instance->Load({"NeverThere", SceneData::Add, {}});
        },
        FadeContorller::High);
    // 90 frames are 3 seconds, far beyond the 0.25 to close and the 0.75 to wait, so at this point
    // the pending load alone keeps alpha at 1.
    step(90);
    EXPECT_EQ(alpha(), 1.0f) << "a load in progress keeps the curtain closed";
    // The load finishing (here: taken off the list) lets the curtain open.
    SceneManager::Instance->LoadingList.clear();
    released = now();
    for (int i = 0; i < 60 && FadeContorller::drawFadeFlg; ++i)
        step();
    EXPECT_FALSE(FadeContorller::drawFadeFlg);
    // Once released there is no second wait of 0.75: the opening takes the 0.25 of High plus at
    // most three frames.
    EXPECT_LE(now() - released, 0.25 + 3 * kFrame);
}

TEST_F(FadeTest, ASecondFadeWhileUpRunsItsActionAtOnceAndChangesNothing) {
    int first = 0, second = 0;
    FadeContorller::Load([&first] { ++first; }, FadeContorller::High);
    // Three frames at High leave the first fade still under way, with its action not yet run.
    step(3);
    FadeContorller::Load([&second] { ++second; }, FadeContorller::Low);
    // Checked without a step in between: the action ran inside the call to Load.
    EXPECT_EQ(second, 1) << "no second curtain: the action runs at once";
    EXPECT_EQ(FadeContorller::fadeSpeed, FadeContorller::High);
    for (int i = 0; i < 120 && FadeContorller::drawFadeFlg; ++i)
        step();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    step(2);
    EXPECT_EQ(eng::Screens::loaded(), std::vector<std::string>{}) << "only one curtain was ever loaded";
}

// Pins the order behind the closed curtain: the walking hook first, then the end actions kept by
// the event manager, then the action given to Load.
TEST_F(FadeTest, TheEventsEndActionsRunBehindTheCurtainBeforeTheCallersAndWalkingStops) {
    std::vector<std::string> order;
    FrameHooks::ResetFieldTouch = [&order] { order.push_back("stop walking"); };
    auto* events = eng::World::create("Game").addComponent<EventModalManager>();
    events->AddEndEventAction([&order] { order.push_back("end action"); });
    FadeContorller::Load([&order] { order.push_back("fade action"); }, FadeContorller::High);
    for (int i = 0; i < 120 && FadeContorller::drawFadeFlg; ++i)
        step();
    EXPECT_EQ(order, (std::vector<std::string>{"stop walking", "end action", "fade action"}));
}

// The exception must not leave the engine's frame, or the flag would stay up and later fades would
// be skipped. It is logged as an error and the curtain goes on to open.
TEST_F(FadeTest, AThrowingActionStillOpensTheCurtain) {
    FadeContorller::Load([] { throw std::runtime_error("bad behind the curtain"); }, FadeContorller::High);
    for (int i = 0; i < 120 && FadeContorller::drawFadeFlg; ++i)
        step();
    EXPECT_FALSE(FadeContorller::drawFadeFlg);
    EXPECT_TRUE(eng::Log::contains("bad behind the curtain", eng::LogLevel::Error));
}

} // namespace
