// The window's frame clock on a fake time source: measured frame times, the clamp after a
// stall, and the sleep that keeps the target rate.
#ifdef KIGYO_HAVE_SDL
#include "platform/sdl/paced_clock.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The clock's two callbacks capture this object by pointer, so it must outlive the clock and must
// not be moved or copied from under it.
struct FakeTime {
    double now = 100;
    std::vector<double> sleeps;
    eng::sdl::PacedFrameClock clock() {
        return eng::sdl::PacedFrameClock([this] { return now; },
                                         [this](double s) {
                                             sleeps.push_back(s);
                                             // Sleeping moves the fake time forward, so the slept
                                             // time shows up in the next measured frame as it
                                             // would on a real clock.
                                             now += s;
                                         });
    }
};

TEST(PacedFrameClock, MeasuresFrameTimeAndClampsStallsAndClockJumps) {
    FakeTime t;
    auto clock = t.clock();
    EXPECT_FLOAT_EQ(clock.beginFrame(), 1.0f / 30) << "the first frame has no previous one to measure";
    struct Gap {
        double seconds;
        float expected;
    };
    // Each gap is measured from the beginFrame of the pass before. A gap of 5 s is cut to
    // kMaxFrameTime, and time running backwards gives 0, not a negative step.
    for (Gap g : {Gap{0.040, 0.040f}, Gap{0.0, 0.0f}, Gap{5.0, eng::sdl::PacedFrameClock::kMaxFrameTime},
                  Gap{-1.0, 0.0f}}) {
        SCOPED_TRACE(g.seconds);
        t.now += g.seconds;
        EXPECT_NEAR(clock.beginFrame(), g.expected, 1e-6);
    }
}

TEST(PacedFrameClock, SleepsOnlyTheRestOfTheFramePeriod) {
    FakeTime t;
    auto clock = t.clock();
    clock.setTargetFrameRate(30);
    clock.beginFrame();
    t.now += 0.010; // the frame's own work
    clock.endFrame();
    ASSERT_EQ(t.sleeps.size(), 1u);
    // A period of 33.3 ms less 10 ms of work leaves about 23.3 ms to sleep.
    EXPECT_NEAR(t.sleeps[0], 1.0 / 30 - 0.010, 1e-9);
    EXPECT_NEAR(clock.beginFrame(), 1.0 / 30, 1e-6) << "a paced frame measures one period";

    // 50 ms is already past the 33.3 ms period, so nothing is left to sleep.
    t.now += 0.050; // a frame that ran late
    clock.endFrame();
    EXPECT_EQ(t.sleeps.size(), 1u) << "no sleep after a late frame";

    // No fake time passes between this beginFrame and endFrame, so the whole new period of 1/60 s
    // is slept.
    clock.setTargetFrameRate(60);
    clock.beginFrame();
    clock.endFrame();
    ASSERT_EQ(t.sleeps.size(), 2u);
    EXPECT_NEAR(t.sleeps[1], 1.0 / 60, 1e-9);

    clock.setPacing(false);
    clock.beginFrame();
    clock.endFrame();
    EXPECT_EQ(t.sleeps.size(), 2u);
}

TEST(PacedFrameClock, IgnoresImpossibleFrameRates) {
    FakeTime t;
    auto clock = t.clock();
    // 30 is the rate of a fresh clock; both bad values must leave it unchanged.
    for (int fps : {0, -5}) {
        clock.setTargetFrameRate(fps);
        EXPECT_EQ(clock.targetFrameRate(), 30);
    }
}

} // namespace
#endif
