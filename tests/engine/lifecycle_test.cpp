// The lifecycle and frame-order rules the game's code relies on.
#include "engine/base/log.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/statics.hpp"
#include "engine/io/files.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/input.hpp"
#include "engine/ui/screens.hpp"
#include "engine/ui/widgets/tap_panel.hpp"
#include "engine_fixture.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kigyo::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsSupersetOf;

using Journal = std::vector<std::string>;

// Keeps the entries that contain the fragment, in journal order. The result may be empty, which
// matters to callers that take front().
std::vector<std::string> only(const Journal& j, const std::string& fragment) {
    std::vector<std::string> out;
    for (const auto& e : j)
        if (e.find(fragment) != std::string::npos) out.push_back(e);
    return out;
}

class LifecycleTest : public EngineTest {};

TEST_F(LifecycleTest, AwakeOnAddStartOnceBeforeFirstUpdate) {
    Journal j;
    eng::Object& o = eng::World::create("A");
    o.addComponent<Probe>(j, "A");
    // Both hooks run inside addComponent, before any frame, hence frame 0. The counter already
    // reads 1 while the first frame runs.
    EXPECT_THAT(j, ElementsAre("A.awake@0", "A.enable@0"));
    step(2);
    EXPECT_THAT(j, ElementsAre("A.awake@0", "A.enable@0", "A.start@1", "A.update@1", "A.update@2"));
}

// A component added in the middle of a frame, whatever the phase, starts in the next one.
class Spawner : public eng::Component {
public:
    // Chooses where the new object is made: in the first update, or in a routine begun by start.
    // The journal is kept by reference and must outlive the engine's objects.
    Spawner(Journal& j, bool inRoutine) : j_(j), inRoutine_(inRoutine) {}
    void start() override {
        if (inRoutine_) startRoutine(spawnLater());
    }
    void update(float) override {
        if (!inRoutine_ && !done_) spawn();
    }
    eng::Routine spawnLater() {
        spawn();
        co_return;
    }
    void spawn() {
        // Set before creating, so later updates don't make a second "B".
        done_ = true;
        eng::World::create("B").addComponent<Probe>(j_, "B");
    }

private:
    Journal& j_;
    bool inRoutine_;
    bool done_ = false;
};

TEST_F(LifecycleTest, ObjectsCreatedDuringAFrameStartNextFrame) {
    for (bool inRoutine : {false, true}) {
        SCOPED_TRACE(inRoutine ? "created by a routine" : "created in update");
        restartEngine();
        Journal j;
        eng::World::create("S").addComponent<Spawner>(j, inRoutine);
        // The slower case creates in frame 2 and starts in frame 3, so four frames cover both.
        step(4);
        const long created = inRoutine ? 2 : 1; // a routine takes its first step a frame after start
        ASSERT_FALSE(j.empty());
        EXPECT_EQ(j.front(), "B.awake@" + std::to_string(created));
        EXPECT_THAT(only(j, "start"), ElementsAre("B.start@" + std::to_string(created + 1)));
        // Start and the first update fall in the same frame, also for objects made in mid-frame.
        EXPECT_EQ(only(j, "update").front(), "B.update@" + std::to_string(created + 1));
    }
}

TEST_F(LifecycleTest, StartWaitsForTheFirstActiveFrame) {
    Journal j;
    eng::Object& parent = eng::World::create("P");
    eng::Object& child = eng::World::create("C", &parent);
    // The child's own flag stays on; hiding the parent is enough to hold back its enable, start
    // and update.
    parent.setActive(false);
    child.addComponent<Probe>(j, "C");
    step(3);
    // Awake does not wait for the object to be active.
    EXPECT_THAT(j, ElementsAre("C.awake@0"));
    parent.setActive(true);
    step(1);
    // Enable comes at once from setActive, between frames, so it still carries frame 3; start
    // follows in the frame after.
    EXPECT_THAT(j, ElementsAre("C.awake@0", "C.enable@3", "C.start@4", "C.update@4"));
}

// Counts updates and routine steps apart, so that tests can tell which of the two stopped.
class Counter : public eng::Component {
public:
    int updates = 0;
    int steps = 0;
    eng::RoutineHandle routine;
    // Keeps the handle so that a stopped routine can be handed back to startRoutine. Starting it
    // here gives it its first step in frame 1.
    void awake() override { routine = startRoutine(count()); }
    void update(float) override { ++updates; }
    eng::Routine count() {
        for (;;) {
            // Counted before the wait, so each frame in which the routine runs adds exactly one.
            ++steps;
            co_await eng::nextFrame();
        }
    }
};

TEST_F(LifecycleTest, HidingStopsUpdatesOfTheSubtreeAndItsRoutinesUntilRestarted) {
    Journal j;
    eng::Object& parent = eng::World::create("P");
    eng::Object& child = eng::World::create("C", &parent);
    child.addComponent<Probe>(j, "C");
    auto* counter = child.addComponent<Counter>();
    step(3);
    ASSERT_EQ(counter->updates, 3);
    ASSERT_EQ(counter->steps, 3);

    parent.setActive(false);
    EXPECT_EQ(j.back(), "C.disable@3");
    // Hiding stops the routine at once, without waiting for a frame. The handle stays usable for
    // the restart below.
    EXPECT_TRUE(counter->routine.stopped());
    step(3);
    EXPECT_EQ(counter->updates, 3);
    EXPECT_EQ(counter->steps, 3);

    parent.setActive(true);
    EXPECT_EQ(j.back(), "C.enable@6");
    step(2);
    // Updates come back by themselves when the object is shown: 3 + 2 = 5.
    EXPECT_EQ(counter->updates, 5);
    EXPECT_EQ(counter->steps, 3) << "a hidden object's routines do not resume by themselves";

    // Goes on from the wait inside the loop, and the next two frames take steps from 3 to 5.
    counter->startRoutine(counter->routine);
    step(2);
    EXPECT_EQ(counter->steps, 5) << "a restarted routine continues from where it stood";
}

TEST_F(LifecycleTest, DisablingAComponentStopsUpdateButNotItsRoutines) {
    auto* counter = eng::World::create("A").addComponent<Counter>();
    step(2);
    counter->setEnabled(false);
    step(2);
    // Updates stay at 2 while steps go on to 4: disabling a component, unlike hiding its object,
    // leaves its routines running.
    EXPECT_EQ(counter->updates, 2);
    EXPECT_EQ(counter->steps, 4);
}

TEST_F(LifecycleTest, LookupsSeeOnlyActiveLiveObjects) {
    eng::Object& a = eng::World::create("Same");
    a.setTag("Building");
    eng::Object& b = eng::World::create("Same");
    b.setTag("Building");
    eng::Object& hiddenParent = eng::World::create("Hidden");
    eng::Object& c = eng::World::create("Inner", &hiddenParent);
    c.setTag("Building");
    // Takes "Inner" out of lookups through its parent, although its own active flag was never
    // changed.
    hiddenParent.setActive(false);

    // Of two objects with the same name, the one created first is found.
    EXPECT_EQ(eng::World::find("Same"), &a);
    EXPECT_EQ(eng::World::find("Inner"), nullptr) << "inactive in the hierarchy";
    EXPECT_THAT(eng::World::findWithTag("Building"), ElementsAre(&a, &b));

    a.destroy();
    EXPECT_EQ(eng::World::find("Same"), &b) << "a destroyed object is gone for lookups at once";
    EXPECT_THAT(eng::World::findWithTag("Building"), ElementsAre(&b));
}

// Destroys its target during update and then still reads it: its memory must live to the end of
// the frame (the sanitizer build catches an early free).
class Destroyer : public eng::Component {
public:
    eng::Object* target = nullptr;
    eng::Handle<eng::Object> handle;
    std::string seenName;
    bool handleEmptyAtOnce = false;
    void update(float) override {
        if (!target) return;
        // Made while the target is alive, so that the check after destroy shows the handle turning
        // empty, not that it began empty.
        handle = eng::Handle<eng::Object>(target);
        target->destroy();
        handleEmptyAtOnce = !handle;
        // Reads through the plain pointer on purpose; this is valid only until the frame ends.
        seenName = target->name();
        // Makes it a one-time act, and leaves no pointer to memory that is freed at the end of the
        // frame.
        target = nullptr;
    }
};

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    Journal j;
    // Created before the victim so that it updates first; otherwise the victim would have had its
    // update before being destroyed.
    auto* d = eng::World::create("D").addComponent<Destroyer>();
    eng::Object& victim = eng::World::create("Victim");
    victim.addComponent<Probe>(j, "V");
    eng::World::create("Child", &victim).addComponent<Probe>(j, "VC");
    // Lets both probes start and update once while the target is still null, so that the journal
    // then holds only the destroying frame.
    step(1);
    j.clear();
    d->target = &victim;
    step(1);
    EXPECT_TRUE(d->handleEmptyAtOnce);
    EXPECT_EQ(d->seenName, "Victim");
    // The child goes with its parent. Only these entries are required; their order, and any
    // others, are left open.
    EXPECT_THAT(j, IsSupersetOf({"V.disable@2", "V.destroy@2", "VC.destroy@2"}));
    EXPECT_EQ(only(j, "update@2").size(), 0u) << "destroyed before its turn: no more updates";
    // Only "D" is left, so the objects are really removed and not just hidden from lookups.
    EXPECT_EQ(eng::World::objectCount(), 1u);
}

// Logs each phase of a frame so that the order can be checked.
class PhaseLogger : public eng::Component {
public:
    PhaseLogger(Journal& j, std::string name) : j_(j), name_(std::move(name)) {}
    void update(float) override { j_.push_back("update " + name_); }
    void onDestroy() override { j_.push_back("destroy " + name_); }
    // Waits before it writes, so the first step leaves no entry and the second is the first to
    // show.
    eng::Routine tick(std::string label) {
        for (;;) {
            co_await eng::nextFrame();
            j_.push_back("routine " + label);
        }
    }

private:
    Journal& j_;
    std::string name_;
};

TEST_F(LifecycleTest, FrameRunsInputThenUpdatesThenRoutinesThenDestroys) {
    Journal j;
    eng::Object& canvas = eng::World::create("Canvas");
    canvas.addComponent<eng::Canvas>();
    auto* panel = eng::World::create("Panel", &canvas).addComponent<eng::TapPanel>();
    panel->onPress.addListener([&](eng::Vec2) { j.push_back("input"); });
    auto* first = eng::World::create("First").addComponent<PhaseLogger>(j, "first");
    auto* second = eng::World::create("Second").addComponent<PhaseLogger>(j, "second");
    // Started in the reverse order of creation, with labels that differ from the components'
    // names, so that a routine's entry can't be mistaken for an update.
    second->startRoutine(second->tick("2"));
    first->startRoutine(first->tick("1"));
    step(2); // routines reach their first wait
    j.clear();

    eng::Input::press(10, 10);
    // Destroyed between frames: "first" gets no update and no routine step in the next frame, but
    // its onDestroy still waits for that frame's end.
    first->object().destroy();
    step(1);
    EXPECT_THAT(j, ElementsAre("input", "update second", "routine 2", "destroy first"));
}

// A routine's callback that loads a screen and starts a routine: neither runs in the same frame.
class Requester : public eng::Component {
public:
    Journal* j = nullptr;
    eng::ScreenOperation op;
    eng::Routine main() {
        // The first step ends here in frame 1, so the request is made in frame 2.
        co_await eng::nextFrame();
        j->push_back("request@" + std::to_string(eng::Engine::current().frameCount()));
        op = eng::Screens::loadAsync("Extra");
        // Called from inside a running routine, so the new one must not join the pass over
        // routines that is under way.
        startRoutine(child());
    }
    eng::Routine child() {
        j->push_back("child@" + std::to_string(eng::Engine::current().frameCount()));
        co_return;
    }
};

TEST_F(LifecycleTest, WorkRequestedByARoutineWaitsForTheNextFrame) {
    Journal j;
    // An empty layout is enough: the loaded screen still gives an object named "Extra" to look
    // for.
    eng::ScreenRegistry::registerLayout("Extra", "{}");
    auto* r = eng::World::create("R").addComponent<Requester>();
    r->j = &j;
    r->startRoutine(r->main());
    step(2);
    ASSERT_THAT(j, ElementsAre("request@2"));
    // The load was only requested in frame 2; neither the operation nor the world may show it
    // before frame 3.
    EXPECT_FALSE(r->op.done());
    EXPECT_EQ(eng::World::find("Extra"), nullptr);
    step(1);
    EXPECT_THAT(j, ElementsAre("request@2", "child@3"));
    EXPECT_TRUE(r->op.done());
    EXPECT_NE(eng::World::find("Extra"), nullptr);
}

TEST_F(LifecycleTest, ResetAllReturnsAFreshEngine) {
    // From here to the step, the test changes each kind of state that resetAll has to put back:
    // objects, layouts, rate, touch mode and frame count.
    eng::World::create("Left");
    eng::ScreenRegistry::registerLayout("Temp", "{}");
    engine().setTargetFrameRate(60);
    engine().setMultiTouch(false);
    step(5);
    eng::resetAll();
    EXPECT_EQ(engine().frameCount(), 0u);
    EXPECT_EQ(eng::World::objectCount(), 0u);
    EXPECT_EQ(engine().targetFrameRate(), 30);
    EXPECT_TRUE(engine().multiTouch());
    EXPECT_FALSE(engine().hasBackend()) << "a test's backend does not leak into the next";
    // Runs each death check in a newly started process instead of a bare fork, so threads in this
    // one can't upset it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The call dies in the child process; this one goes on, still without a backend.
    EXPECT_DEATH(step(1), "without a backend") << "no silent stand-in runs the frame";
    EXPECT_DEATH(eng::files::exists(dataDir()), "without a backend") << "nor reaches the files";
    engine().init(eng::makeHeadlessBackend());
    EXPECT_FALSE(eng::ScreenRegistry::known("Temp"));
}

TEST_F(LifecycleTest, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    struct Thrower : eng::Component {
        void update(float) override { throw std::runtime_error("boom"); }
    };
    // Created first, so its exception comes before the counter's update in every frame.
    eng::World::create("T").addComponent<Thrower>();
    auto* counter = eng::World::create("C").addComponent<Counter>();
    step(2);
    EXPECT_TRUE(eng::Log::contains("boom", eng::LogLevel::Error));
    // One update per frame in spite of the throw: a failing hook ends neither the frame nor the
    // components after it.
    EXPECT_EQ(counter->updates, 2);
}

} // namespace

namespace {

class Marker : public eng::Component {};
class SubMarker : public Marker {};

// Lists the names in the order the lookup returns them, which the tests expect to be creation
// order.
std::vector<std::string> markerObjects() {
    std::vector<std::string> names;
    for (Marker* m : eng::World::findComponents<Marker>())
        names.push_back(m->object().name());
    return names;
}

// The lookup by type is kept between calls; it must follow every add, hide, destroy and free.
TEST_F(LifecycleTest, ComponentsFoundByTypeFollowAddsDestroysAndFrees) {
    eng::Object& a = eng::World::create("a");
    a.addComponent<Marker>();
    Journal journal;
    // Must not turn up in the results, although it is added between the two markers.
    eng::World::create("other").addComponent<Probe>(journal, "p"); // not a marker
    eng::Object& b = eng::World::create("b");
    b.addComponent<SubMarker>();
    EXPECT_THAT(markerObjects(), ElementsAre("a", "b")) << "subclasses count";

    a.setActive(false);
    EXPECT_THAT(markerObjects(), ElementsAre("b")) << "only active objects";
    a.setActive(true);
    b.destroy();
    EXPECT_THAT(markerObjects(), ElementsAre("a")) << "destroyed at once, freed at the frame's end";
    // Frees "b". An entry kept for it would now point to dead memory, which the object created
    // next might even occupy.
    step();
    eng::World::create("c").addComponent<Marker>();
    EXPECT_THAT(markerObjects(), ElementsAre("a", "c")) << "after the free, new ones join";
    a.destroy();
    step();
    eng::World::create("d").addComponent<SubMarker>();
    EXPECT_THAT(markerObjects(), ElementsAre("c", "d"));
    // Asking for the subclass passes over "c", which carries a plain Marker and comes first.
    EXPECT_EQ(eng::World::findComponent<SubMarker>()->object().name(), "d");
}

} // namespace
} // namespace kigyo::test
