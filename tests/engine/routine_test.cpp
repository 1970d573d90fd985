// Frame-stepped routines: awaitables, stop and restart, ownership, failures; and the stepper.
#include "engine/base/log.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/stepper.hpp"
#include "engine_fixture.hpp"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kigyo::test {
namespace {

using ::testing::ElementsAre;

// Runs small coroutines on a component while the test advances the engine frame by frame, and
// compares frame numbers or a journal of strings with what is expected. A routine handed to
// startRoutine first runs in the next step, so the first step of a test is frame 1 for it. The
// routines write through references to locals of the test, which must therefore outlive them.
// Handles returned by startRoutine serve to stop, restart, cancel or await a routine. The last
// test drives a Stepper by hand, without an engine.
class Host : public eng::Component {};

class RoutineTest : public EngineTest {
protected:
    // The object is created on first use, so a test that needs another object to be older can
    // create that one before calling host().
    Host& host() {
        if (!host_) host_ = eng::World::create("Host").addComponent<Host>();
        return *host_;
    }
    long now() { return frame(); }

private:
    Host* host_ = nullptr;
};

// The awaiter is taken by value and so lives in the coroutine's frame for the whole wait. Both
// marks start at -1 in the tests, which means not reached yet.
eng::Routine waitThenMark(eng::WaitAwaiter wait, long& startedAt, long& resumedAt) {
    startedAt = long(eng::Engine::current().frameCount());
    co_await wait;
    resumedAt = long(eng::Engine::current().frameCount());
}

TEST_F(RoutineTest, SecondsAreCountedInFramesOfTheGameClock) {
    struct Case {
        float seconds;
        long frames;
    };
    // The game clock runs at 30 frames a second and a wait ends at the first frame that is not too
    // early: 0.75 s is 22.5 frames, so 23. A wait of zero still takes one frame.
    for (Case c : {Case{1.0f, 30}, Case{0.75f, 23}, Case{0.5f, 15}, Case{1.0f / 30, 1}, Case{0.0f, 1}}) {
        SCOPED_TRACE(c.seconds);
        long started = -1, resumed = -1;
        host().startRoutine(waitThenMark(eng::seconds(c.seconds), started, resumed));
        // One frame starts the routine, c.frames are the wait, and one more is spare, so that a
        // resume one frame late is recorded as a wrong number.
        step(int(c.frames) + 2);
        EXPECT_EQ(resumed - started, c.frames);
    }
}

TEST_F(RoutineTest, RealSecondsIgnoreTheTimeScale) {
    // At half speed a frame adds 1/60 s of game time, so one game second takes 60 frames while one
    // real second still takes 30. The 70 steps cover both.
    engine().setTimeScale(0.5f);
    long s1 = -1, r1 = -1, s2 = -1, r2 = -1;
    host().startRoutine(waitThenMark(eng::seconds(1.0f), s1, r1));
    host().startRoutine(waitThenMark(eng::realSeconds(1.0f), s2, r2));
    step(70);
    EXPECT_EQ(r1 - s1, 60);
    EXPECT_EQ(r2 - s2, 30);
}

// Three steps of a reveal, each noted with its frame counted from the routine's first.
eng::Routine revealThree(std::vector<std::string>& journal) {
    const long first = long(eng::Engine::current().frameCount());
    const auto note = [&journal, first](const std::string& what) {
        journal.push_back(what + "@" + std::to_string(long(eng::Engine::current().frameCount()) - first));
    };
    int left = 3;
    // step and toEnd are named locals, so they stay alive in the coroutine's frame during the
    // waits inside eyeReveal.
    const std::function<bool()> step = [&left, &note] {
        // Returning false tells eyeReveal that nothing is left. With left at 3 the calls in frames
        // 0, 1 and 2 return true, and the one in frame 3 returns false, so the code after it runs
        // in frame 3.
        if (left == 0) return false;
        note("step" + std::to_string(left--));
        return true;
    };
    const std::function<void()> toEnd = [&left, &note] {
        note("toEnd");
        left = 0;
    };
    co_await eng::eyeReveal(1.0f / 30, step, toEnd);
    note("after");
}

TEST_F(RoutineTest, AnEyeRevealStepsOncePerWaitOrInFastPlayGoesToItsEndAtOnce) {
    struct Case {
        bool fast;
        std::vector<std::string> journal;
    };
    // In fast play step is not called at all: toEnd runs once and the routine goes on in the same
    // frame.
    for (const Case& c :
         {Case{false, {"step3@0", "step2@1", "step1@2", "after@3"}}, Case{true, {"toEnd@0", "after@0"}}}) {
        SCOPED_TRACE(c.fast);
        engine().setFast(c.fast);
        std::vector<std::string> journal;
        host().startRoutine(revealThree(journal));
        step(6);
        EXPECT_EQ(journal, c.journal);
    }
}

// until() refuses the temporaries g++ 12 would destroy twice inside a co_await expression.
template <class F>
concept UntilAccepts = requires(F&& f) {
    eng::until(std::forward<F>(f));
};
// A reference type stands for a named object, which outlives the expression, and a function
// pointer has nothing to destroy. Both are accepted.
static_assert(UntilAccepts<std::function<bool()>&>);
static_assert(UntilAccepts<bool (*)()>);
// Passed as temporaries, a std::function and a lambda that owns a shared_ptr both have real
// destructors, so until must reject them at compile time.
static_assert(!UntilAccepts<std::function<bool()>>);
static_assert(!UntilAccepts<decltype([p = std::make_shared<int>()] { return *p != 0; })>);

TEST_F(RoutineTest, UntilChecksAtOnceAndThenOncePerFrame) {
    int checks = 0;
    bool open = false;
    long started = -1, resumed = -1;
    // This temporary lambda is accepted because it captures only references and so has nothing to
    // destroy.
    host().startRoutine(waitThenMark(eng::until([&] {
                                         ++checks;
                                         return open;
                                     }),
                                     started, resumed));
    step(3);
    EXPECT_EQ(checks, 3) << "once at the await, then frames 2 and 3";
    // The flag changes between frames 3 and 4, so the check in frame 4 is the first to see it.
    open = true;
    step(1);
    EXPECT_EQ(resumed, 4);

    long s2 = -1, r2 = -1;
    host().startRoutine(waitThenMark(eng::until([] { return true; }), s2, r2));
    step(1);
    EXPECT_EQ(r2, s2) << "a predicate already true does not wait";
}

// The name is copied into the coroutine's frame, so a temporary may be passed. The entry for step
// i is written in the routine's frame i, counted from 0.
eng::Routine record(std::vector<std::string>& log, std::string name, int steps) {
    for (int i = 0; i < steps; ++i) {
        log.push_back(name + std::to_string(i));
        co_await eng::nextFrame();
    }
}

TEST_F(RoutineTest, ResumedInTheOrderStarted) {
    std::vector<std::string> log;
    Host& other = *eng::World::create("Other").addComponent<Host>();
    // The object Other is the older one and "a" sorts before "b", so only the order of these two
    // starts can put b first.
    host().startRoutine(record(log, "b", 2));
    other.startRoutine(record(log, "a", 2));
    step(2);
    EXPECT_THAT(log, ElementsAre("b0", "a0", "b1", "a1"));
}

eng::Routine sub(std::vector<std::string>& log) {
    log.push_back("sub start");
    co_await eng::nextFrame();
    log.push_back("sub end");
}

eng::Routine outer(std::vector<std::string>& log) {
    log.push_back("outer start");
    // sub runs up to its first wait within this same frame. When it ends in frame 2, outer
    // continues in that frame with no extra wait.
    co_await sub(log);
    log.push_back("outer continues @" + std::to_string(eng::Engine::current().frameCount()));
}

TEST_F(RoutineTest, AwaitingARoutineRunsItAtOnceAndContinuesWhenItEnds) {
    std::vector<std::string> log;
    host().startRoutine(outer(log));
    step(1);
    EXPECT_THAT(log, ElementsAre("outer start", "sub start"));
    step(1);
    EXPECT_THAT(log, ElementsAre("outer start", "sub start", "sub end", "outer continues @2"));
}

eng::Routine failing() {
    // The wait makes the exception come out of a later resume, not out of the first run.
    co_await eng::nextFrame();
    throw std::runtime_error("inner failure");
}

eng::Routine catching(std::string& caught) {
    try {
        // The exception of the inner routine is rethrown at this await, so an ordinary catch block
        // works across frames.
        co_await failing();
    } catch (const std::exception& e) {
        caught = e.what();
    }
}

TEST_F(RoutineTest, ExceptionsEndOnlyTheirRoutineAndCanBeCaughtByTheAwaiter) {
    std::string caught;
    std::vector<std::string> log;
    auto bad = host().startRoutine(failing());
    host().startRoutine(catching(caught));
    host().startRoutine(record(log, "x", 4));
    step(4);
    EXPECT_TRUE(bad.finished());
    EXPECT_TRUE(eng::Log::contains("inner failure", eng::LogLevel::Error));
    EXPECT_EQ(caught, "inner failure");
    EXPECT_EQ(log.size(), 4u) << "the other routines go on";
}

TEST_F(RoutineTest, AwaitingAHandleWaitsUntilThatRoutineFinishesOrItsOwnerDies) {
    Host& other = *eng::World::create("Other").addComponent<Host>();
    std::vector<std::string> log;
    auto worker = other.startRoutine(record(log, "w", 100));
    // The handle is a parameter, not a capture: parameters are kept in the coroutine's frame,
    // while captures stay in the lambda object.
    auto waiter = [](eng::RoutineHandle h, long& resumedAt) -> eng::Routine {
        co_await h;
        resumedAt = long(eng::Engine::current().frameCount());
    };
    long resumed = -1;
    host().startRoutine(waiter(worker, resumed));
    step(5);
    EXPECT_EQ(resumed, -1);
    other.object().destroy();
    // The handle reports the end as soon as the owner is destroyed, but the waiter is only resumed
    // by the next step, in frame 6.
    EXPECT_TRUE(worker.finished());
    step(2);
    EXPECT_EQ(resumed, 6);
}

TEST_F(RoutineTest, StopAndRestartContinueWhereItStood) {
    std::vector<std::string> log;
    auto h = host().startRoutine(record(log, "s", 10));
    step(3);
    host().stopRoutine(h);
    EXPECT_TRUE(h.stopped());
    step(4);
    EXPECT_EQ(log.size(), 3u);
    // Passing the old handle resumes the same coroutine with its loop counter intact. The four
    // frames spent stopped are not made up for, so s3 follows s2.
    host().startRoutine(h);
    step(2);
    EXPECT_THAT(log, ElementsAre("s0", "s1", "s2", "s3", "s4"));
}

TEST_F(RoutineTest, AStoppedWaitKeepsItsDeadline) {
    long started = -1, resumed = -1;
    auto h = host().startRoutine(waitThenMark(eng::seconds(1.0f), started, resumed));
    step(5);
    host().stopRoutine(h);
    // The wait began in frame 1 and was due in frame 31. After 5 + 40 frames it is long overdue,
    // but a stopped routine is not resumed.
    step(40);
    EXPECT_EQ(resumed, -1);
    host().startRoutine(h);
    step(1);
    EXPECT_EQ(resumed, 46) << "the second had passed while stopped: resumes at the next frame";
}

// Its destructor runs when the coroutine's frame is freed, which is how the tests see that a
// routine was really destroyed and not just left suspended.
struct Sentinel {
    bool* destroyed;
    ~Sentinel() { *destroyed = true; }
};

eng::Routine holdsSentinel(bool* destroyed, int* steps) {
    Sentinel s{destroyed};
    // The loop has no exit, so this routine can only end by being destroyed from outside.
    for (;;) {
        ++*steps;
        co_await eng::nextFrame();
    }
}

TEST_F(RoutineTest, ARoutineDiesWithItsOwner) {
    bool destroyed = false;
    int steps = 0;
    auto h = host().startRoutine(holdsSentinel(&destroyed, &steps));
    step(2);
    host().object().destroy();
    step(1);
    EXPECT_TRUE(destroyed) << "its frame is freed by the end of the frame";
    // Frames 1 and 2 made two steps. The destroyed owner's routine does not run once more in the
    // frame that frees it.
    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(h.finished());
}

TEST_F(RoutineTest, CancelEndsForGoodAndStartingOnAHiddenObjectKeepsItStopped) {
    bool destroyed = false;
    int steps = 0;
    auto h = host().startRoutine(holdsSentinel(&destroyed, &steps));
    step(1);
    host().cancelRoutine(h);
    step(1);
    EXPECT_TRUE(destroyed);
    // A cancelled handle cannot be revived: starting it again runs nothing, so steps stays at 1.
    host().startRoutine(h);
    step(1);
    EXPECT_EQ(steps, 1);

    host().object().setActive(false);
    std::vector<std::string> log;
    // The routine is not lost when its object is inactive. It is kept stopped before its first
    // step, so a later start begins at h0.
    auto hidden = host().startRoutine(record(log, "h", 3));
    EXPECT_TRUE(hidden.stopped());
    EXPECT_TRUE(eng::Log::contains("inactive", eng::LogLevel::Warning));
    host().object().setActive(true);
    host().startRoutine(hidden);
    step(1);
    EXPECT_THAT(log, ElementsAre("h0"));
}

eng::Stepper<int> countTo(int n) {
    for (int i = 1; i <= n; ++i)
        co_yield i;
    // For a negative n the loop is skipped and the exception comes from the first next(), not from
    // the call to countTo.
    if (n < 0) throw std::invalid_argument("negative");
}

TEST(StepperTest, YieldsEachValueThenEnds) {
    auto s = countTo(3);
    std::vector<int> seen;
    while (s.next())
        seen.push_back(s.value());
    EXPECT_THAT(seen, ElementsAre(1, 2, 3));
    EXPECT_TRUE(s.done());
    EXPECT_FALSE(s.next());

    auto bad = countTo(-1);
    EXPECT_THROW(bad.next(), std::invalid_argument);
    // After an exception the stepper counts as ended, so next() returns false and does not throw
    // again.
    EXPECT_FALSE(bad.next());
}

} // namespace
} // namespace kigyo::test
