// The screen stack: load and unload order, the loaded list and the pause of screens.
#include "engine/base/log.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/screens.hpp"
#include "frame/scene_controller.hpp"
#include "frame/scene_manager.hpp"
#include "support/game_test.hpp"
#include "support/stepping.hpp"

#include <functional>
#include <string>
#include <vector>

namespace {

// Drives the scene stack frame by frame and checks when screens enter and leave it. The fixture
// puts a SceneManager into the world and registers small layouts with a recording controller. The
// tests then call Load and Unload and step the engine until a callback or a state shows up.
// Controllers and load callbacks append to this one list, so its order tells who ran first. It
// outlives a single test, so SetUp empties it.
std::vector<std::string> events;

// Records its Loaded() call and what the stack looked like at that moment.
class RecordingController : public SceneController {
public:
    // Notes the size of the loading list from inside the call: "Loaded A loading=1" means that A
    // still counted as loading at that moment.
    void Loaded() override {
        events.push_back("Loaded " + object().name() +
                         " loading=" + std::to_string(SceneManager::Instance->LoadingList.size()));
        // Thrown after the event is noted, so a broken screen still leaves its trace in the list.
        if (throwInLoaded) throw std::runtime_error("broken screen");
    }
    // Static because the controller is only made during the load, when a test could no longer set
    // a member in time. It must be set before Load.
    static inline bool throwInLoaded = false;
};

class SceneStackTest : public kigyo::test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        events.clear();
        RecordingController::throwInLoaded = false;
        // stack() dereferences Instance, so the manager has to exist before a test body runs.
        eng::World::create("Root").addComponent<SceneManager>();
        for (const char* name : {"A", "B", "C", "Fade"}) {
            eng::ScreenRegistry::registerLayout(name, R"({"tag":"GameController"})");
            eng::ScreenRegistry::registerController<RecordingController>(name);
        }
        // Has a layout but no controller, for the case where there is no Loaded() to call.
        eng::ScreenRegistry::registerLayout("Plain", R"({"tag":"GameController"})");
    }

    static SceneManager& stack() { return *SceneManager::Instance; }
    static void step(int frames = 1) { kigyo::test::stepFrames(frames); }
    // Steps until `done` holds; false after `limit` frames.
    static bool stepUntil(const std::function<bool()>& done, int limit = 120) {
        return kigyo::test::stepUntil(done, limit);
    }
    static std::vector<std::string> listNames() {
        std::vector<std::string> names;
        for (const auto& s : stack().sceneList)
            names.push_back(s.Name);
        return names;
    }
    // Waits for the callback and not just for the screen to be loaded, so Loaded() has run too
    // when the test goes on. It has to return void because ASSERT_TRUE leaves with a plain return.
    void loadAndWait(const std::string& name, SceneData::METHOD_STATE method = SceneData::Add) {
        bool done = false;
        stack().Load({name, method, [&done] { done = true; }});
        ASSERT_TRUE(stepUntil([&] { return done; })) << name;
    }
};

TEST_F(SceneStackTest, LoadRunsLoadedThenCallbackWhileStillCountedAsLoading) {
    stack().Load({"A", SceneData::Add, [] {
                      events.push_back("OnSuccess loading=" +
                                       std::to_string(SceneManager::Instance->LoadingList.size()));
                  }});
    EXPECT_TRUE(stack().IsLoading()) << "a load is under way as soon as Load returns";
    EXPECT_TRUE(events.empty()) << "Loaded() runs in a later frame";
    ASSERT_TRUE(stepUntil([] { return !SceneManager::Instance->IsLoading(); }));
    // Both entries show 1: the load is taken off the list only after its callback has run.
    EXPECT_EQ(events, (std::vector<std::string>{"Loaded A loading=1", "OnSuccess loading=1"}));
    EXPECT_EQ(listNames(), (std::vector<std::string>{"A"}));
}

TEST_F(SceneStackTest, MainLoadClosesOthersOneAfterAnotherAndKeepsTheCurtain) {
    // "Fade" is loaded like the others, yet the main load below must leave it both in the list and
    // on the screen.
    loadAndWait("Fade");
    loadAndWait("A");
    loadAndWait("B");
    bool loaded = false;
    stack().Load({"C", SceneData::Main, [&loaded] { loaded = true; }});
    // "A" leaves the list at once; "B" only once "A" has gone.
    EXPECT_EQ(listNames(), (std::vector<std::string>{"Fade", "B"}));
    bool sawAGoneBStill = false;
    // The condition doubles as a probe between steps. It notes the moment when A is gone and B is
    // still there, and fails the test if C is ever loaded beside B.
    ASSERT_TRUE(stepUntil([&] {
        if (!eng::Screens::isLoaded("A") && eng::Screens::isLoaded("B")) sawAGoneBStill = true;
        EXPECT_FALSE(eng::Screens::isLoaded("C") && eng::Screens::isLoaded("B"))
            << "C loaded before B closed";
        return loaded;
    }));
    EXPECT_TRUE(sawAGoneBStill) << "the two screens must close one after another";
    EXPECT_EQ(listNames(), (std::vector<std::string>{"Fade", "C"}));
    EXPECT_TRUE(eng::Screens::isLoaded("Fade"));
    EXPECT_FALSE(eng::Screens::isLoaded("A"));
    EXPECT_FALSE(eng::Screens::isLoaded("B"));
}

TEST_F(SceneStackTest, MainLoadSkipsAScreenClosedMeanwhile) {
    loadAndWait("A");
    loadAndWait("B");
    bool loaded = false;
    stack().Load({"C", SceneData::Main, [&loaded] { loaded = true; }});
    int calls = 0;
    // B is still in the list here, since the main load has taken out only A, so this call is valid
    // and must report back once. When the main load reaches B it has to notice that B is gone; a
    // second unload would log the message checked below.
    stack().Unload("B", [&calls] { ++calls; });
    ASSERT_TRUE(stepUntil([&] { return loaded; }));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(listNames(), (std::vector<std::string>{"C"}));
    EXPECT_FALSE(eng::Log::contains("指定したシーン情報は存在しませんでした。"))
        << "B must not be unloaded twice";
}

TEST_F(SceneStackTest, UnloadOfAnUnknownNameCallsBackOnceAndLogs) {
    int calls = 0;
    stack().Unload("Nowhere", [&calls] { ++calls; });
    // Checked before any step: for an unknown name the callback runs inside Unload itself. The
    // frames after it show that no second call follows.
    EXPECT_EQ(calls, 1);
    step(5);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(eng::Log::contains("指定したシーン情報は存在しませんでした。\nシーン名 ： Nowhere"));
}

TEST_F(SceneStackTest, UnloadLeavesTheListAtOnceAndCallsBackWhenTheScreenIsGone) {
    loadAndWait("A");
    bool finished = false;
    stack().Unload("A", [&finished] { finished = true; });
    EXPECT_TRUE(stack().sceneList.empty());
    EXPECT_TRUE(eng::Screens::isLoaded("A")) << "objects go no earlier than the next frame";
    ASSERT_TRUE(stepUntil([&] { return finished; }));
    EXPECT_FALSE(eng::Screens::isLoaded("A"));
}

TEST_F(SceneStackTest, ScreenWithoutControllerStillCallsBack) {
    bool done = false;
    // The callback must not depend on a controller being there.
    stack().Load({"Plain", SceneData::Add, [&done] { done = true; }});
    ASSERT_TRUE(stepUntil([&] { return done; }));
    EXPECT_TRUE(events.empty());
}

TEST_F(SceneStackTest, ThrowingLoadedDoesNotLeaveTheLoadPending) {
    RecordingController::throwInLoaded = true;
    bool done = false;
    stack().Load({"A", SceneData::Add, [&done] { done = true; }});
    // The exception must end neither the run nor the load: the entry is dropped, the callback
    // still comes and the message goes to the error log.
    ASSERT_TRUE(stepUntil([] { return !SceneManager::Instance->IsLoading(); }));
    EXPECT_TRUE(done);
    EXPECT_TRUE(eng::Log::contains("broken screen", eng::LogLevel::Error));
}

TEST_F(SceneStackTest, FailedLoadStaysPending) {
    bool done = false;
    // No layout is registered under this name. The callback stays away and the load still counts
    // as under way after 30 frames, so code waiting for either would go on waiting.
    stack().Load({"NoSuchScreen", SceneData::Add, [&done] { done = true; }});
    step(30);
    EXPECT_FALSE(done);
    EXPECT_TRUE(stack().IsLoading());
}

// A screen whose main routine counts frames, to see it paused and resumed.
class CountingController : public SceneController {
public:
    // Counts the turns of the routine, while updates counts the per-frame calls. A pause has to
    // stop both, so they are kept apart.
    int ticks = 0;
    int updates = 0;
    void Loaded() override { RequestCoroutine(Count()); }
    void update(float) override { ++updates; }
    eng::Routine Count() {
        for (;;) {
            ++ticks;
            // Hands the frame back. Without it the endless loop would never leave its first turn.
            co_await eng::nextFrame();
        }
    }
};

TEST_F(SceneStackTest, StopUpdatePausesEveryTaggedScreenButTheRequesterAndRestartResumes) {
    // Takes the place of the recording controller from SetUp, so it must come before the load that
    // creates the controller.
    eng::ScreenRegistry::registerController<CountingController>("A");
    eng::ScreenRegistry::registerController<CountingController>("B");
    loadAndWait("A");
    loadAndWait("B");
    step(3);
    auto* a = eng::World::find("A")->getComponent<CountingController>();
    auto* b = eng::World::find("B")->getComponent<CountingController>();
    // Without a routine that has already run, an unchanged count after the stop would prove
    // nothing.
    ASSERT_GT(a->ticks, 0);

    SceneController::StopUpdate(b);
    // Taken after the stop and before the next step, so any later difference comes from the frames
    // that follow.
    const int aTicks = a->ticks, aUpdates = a->updates, bTicks = b->ticks;
    step(5);
    EXPECT_EQ(a->ticks, aTicks);
    EXPECT_EQ(a->updates, aUpdates);
    EXPECT_GT(b->ticks, bTicks) << "the requesting screen keeps running";

    SceneController::RestartUpdate();
    step(3);
    EXPECT_GT(a->ticks, aTicks) << "the paused routine continues";
    EXPECT_GT(a->updates, aUpdates);
}

TEST_F(SceneStackTest, RequestCoroutineEndsThePreviousRoutine) {
    eng::ScreenRegistry::registerController<CountingController>("A");
    loadAndWait("A");
    auto* a = eng::World::find("A")->getComponent<CountingController>();
    // A copy of the handle, because RequestCoroutine puts the new routine into mainCoroutine.
    // Count() never returns, so the first routine can only be finished by being ended from
    // outside.
    const eng::RoutineHandle first = a->mainCoroutine;
    a->RequestCoroutine(a->Count());
    step(2);
    EXPECT_TRUE(first.finished());
    EXPECT_TRUE(a->mainCoroutine.running());
}

TEST_F(SceneStackTest, SortOrderGoesToTheCanvasChild) {
    loadAndWait("A");
    auto* a = eng::World::find("A")->getComponent<RecordingController>();
    // The order is set through the controller but read from the child named "Canvas", where Modal
    // must arrive as 3.
    a->SetCanvasSortOrder(SORT_ORDER::Modal);
    EXPECT_EQ(eng::World::find("A")->findChild("Canvas")->getComponent<eng::Canvas>()->sortOrder(), 3);
}

} // namespace
