// The advert manager over a scripted SDK: events posted from another thread reach the handlers
// on the frame after, in order; it keeps an advert loaded after closes, failed shows, expiries
// and failed loads, online and offline.
#include "engine/ads/ad_sdk.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/io/network.hpp"
#include "frame/adg_movie_manager.hpp"
#include "support/game_test.hpp"
#include "support/stepping.hpp"

#include <atomic>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace kigyo::test {
namespace {

using eng::AdEvent;

// Counts what the manager asks; events are posted from a thread of its own, as an SDK does.
class ScriptedSdk : public eng::AdSdk {
public:
    // Atomic because a listener runs on the posting thread and may call back into the SDK from
    // there while the test reads the same values.
    std::atomic<int> initialised{0}, loads{0}, shows{0};
    std::atomic<bool> ready{false};
    // Not owned. It is null until the manager registers itself, and post uses it unchecked, so the
    // manager has to be up and have seen the network before events are posted.
    eng::AdListener* listener = nullptr;

    void initialize(const std::string&) override { ++initialised; }
    void setListener(eng::AdListener* l) override { listener = l; }
    void setDebugLogging(bool) override {}
    void setTestMode(bool) override {}
    bool isReady() const override { return ready; }
    void load() override { ++loads; }
    // Showing only counts. The test itself lowers ready and posts the close or the failure.
    void show() override { ++shows; }

    // Joins the thread before returning, so the listener has received all the events in the given
    // order by then. Whatever has not happened yet at that point is left to the next frame.
    void post(std::vector<std::pair<AdEvent, int>> events) {
        std::thread([this, events] {
            for (const auto& [e, code] : events)
                listener->onAdEvent(e, code);
        }).join();
    }
};

class AdvertManagerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        auto owned = std::make_unique<ScriptedSdk>();
        // The raw pointer is taken before the move, since owned is empty afterwards; the installed
        // SDK stays alive behind it.
        sdk = owned.get();
        eng::Ads::install(std::move(owned));
    }
    // Two frames let the manager start and, when online, ask for its first load. Later tests
    // therefore compare with a count taken afterwards and not with zero.
    ADGMovieManager& up() {
        manager = eng::World::create("ADGMovieManager").addComponent<ADGMovieManager>();
        stepFrames(2);
        return *manager;
    }
    // An advert has loaded and the manager has seen it.
    void loaded() {
        // Raised before the frame runs, because the manager looks at readiness itself and asks for
        // a new load when an advert it holds is no longer ready.
        sdk->ready = true;
        sdk->post({{AdEvent::Received, 0}});
        stepFrames(1);
        ASSERT_TRUE(manager->IsLoaded());
    }
    ScriptedSdk* sdk = nullptr;
    ADGMovieManager* manager = nullptr;
};

TEST_F(AdvertManagerTest, StartsOnlyOnceTheNetworkIsReachable) {
    eng::Network::setReachable(false);
    up();
    stepFrames(30);
    EXPECT_EQ(sdk->initialised, 0);
    EXPECT_EQ(sdk->loads, 0);
    eng::Network::setReachable(true);
    stepFrames(2);
    EXPECT_EQ(sdk->initialised, 1);
    EXPECT_EQ(sdk->loads, 1);
    EXPECT_EQ(sdk->listener, manager);
}

// The handlers run on the frame, not on the posting thread, so they can touch game objects and
// this local vector without locking.
TEST_F(AdvertManagerTest, EventsFromTheSdkThreadRunOnTheNextFrameInOrder) {
    up();
    std::vector<std::string> seen;
    manager->Add(MovieCallBack::onOpen, [&] { seen.push_back("open"); });
    manager->Add(MovieCallBack::onComplete, [&] { seen.push_back("complete"); });
    manager->AddError(MovieCallBack::onFailedToLoad,
                      [&](int code) { seen.push_back("error " + std::to_string(code)); });
    manager->Add(MovieCallBack::onFailedToLoad, [&] { seen.push_back("failed"); });
    sdk->post({{AdEvent::Opened, 0}, {AdEvent::Completed, 0}, {AdEvent::FailedToLoad, 7}});
    EXPECT_TRUE(seen.empty()) << "nothing runs on the SDK's thread";
    stepFrames(1);
    // Three events give four entries: a failed load runs the plain handlers before those taking a
    // code, although the one with the code was added first.
    EXPECT_EQ(seen, (std::vector<std::string>{"open", "complete", "failed", "error 7"}));
    stepFrames(1);
    EXPECT_EQ(seen.size(), 4u) << "each event once";
}

TEST_F(AdvertManagerTest, ShowRunsTheFirstOfItsTwoCallbacksOnce) {
    up();
    int closes = 0, failures = 0;
    // With nothing loaded the request is dropped together with its callbacks. Had they been kept,
    // the close further down would count 2 instead of 1.
    manager->Show([&] { ++closes; }, [&](int) { ++failures; });
    EXPECT_EQ(sdk->shows, 0) << "nothing is loaded";
    loaded();
    manager->Show([&] { ++closes; }, [&](int) { ++failures; });
    EXPECT_EQ(sdk->shows, 1);
    EXPECT_TRUE(manager->IsShowing());
    sdk->ready = false;
    // The three events arrive in one frame. The first close runs its callback and removes both, so
    // the failure and the second close find nothing to run.
    sdk->post({{AdEvent::Closed, 0}, {AdEvent::FailedToShow, 2}, {AdEvent::Closed, 0}});
    stepFrames(1);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(failures, 0) << "removed by the close";
}

TEST_F(AdvertManagerTest, KeepsAnAdvertLoaded) {
    struct Case {
        const char* what;
        bool showing; // an advert was loaded and is shown when the event comes
        bool online;  // the network when the event comes
        AdEvent event;
        int loads; // loads asked within five frames
    };
    const std::vector<Case> cases{
        {"a close reloads", true, true, AdEvent::Closed, 1},
        {"a failed show reloads and ends the showing", true, true, AdEvent::FailedToShow, 1},
        {"an expiry while nothing shows reloads", false, true, AdEvent::Expired, 1},
        {"an expiry while showing waits for the close", true, true, AdEvent::Expired, 0},
        {"a failed load online loads again at once", false, true, AdEvent::FailedToLoad, 1},
        {"a failed load offline waits", false, false, AdEvent::FailedToLoad, 0},
    };
    // The rows share one fixture, so each starts from a new manager: the network is restored,
    // since the last row leaves it off, and the old manager is destroyed and given a frame to go.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Network::setReachable(true);
        if (manager) {
            manager->object().destroy();
            stepFrames(1); // gone at the end of the frame
        }
        up();
        // In the failed-load rows the first load is the one that fails, so no advert may have
        // arrived before it.
        if (c.event != AdEvent::FailedToLoad) loaded();
        if (c.showing) manager->Show();
        sdk->ready = false; // shown, expired or never loaded
        stepFrames(1);
        eng::Network::setReachable(c.online);
        // Counted after the frame above, because an advert that stops being ready is reloaded even
        // without an event. In the row where it expires unshown, that load would otherwise be
        // added to the expected 1.
        const int before = sdk->loads;
        sdk->post({{c.event, 1}});
        stepFrames(5);
        EXPECT_EQ(sdk->loads - before, c.loads);
        if (c.event == AdEvent::FailedToShow) {
            EXPECT_FALSE(manager->IsShowing());
            loaded();
            const int shows = sdk->shows;
            manager->Show();
            EXPECT_EQ(sdk->shows, shows + 1) << "a later show goes ahead";
        }
    }
}

// The expiry is remembered and not acted on: no load in five frames, then a single one for expiry
// and close together.
TEST_F(AdvertManagerTest, AnExpiryWhileShowingReloadsOnceTheAdvertCloses) {
    up();
    loaded();
    manager->Show();
    sdk->ready = false;
    const int before = sdk->loads;
    sdk->post({{AdEvent::Expired, 0}});
    stepFrames(5);
    EXPECT_FALSE(manager->IsLoaded());
    EXPECT_EQ(sdk->loads, before);
    sdk->post({{AdEvent::Closed, 0}});
    stepFrames(5);
    EXPECT_EQ(sdk->loads, before + 1);
    EXPECT_FALSE(manager->IsShowing());
}

TEST_F(AdvertManagerTest, AFailedLoadOfflineIsRetriedHalfAMinuteLaterOnceOnline) {
    up();
    eng::Network::setReachable(false);
    const int before = sdk->loads;
    sdk->post({{AdEvent::FailedToLoad, eng::AdNetworkError}});
    // At 30 frames a second this is 31 seconds, just past the wait of half a minute. The retry is
    // due by then and held back by the network alone, so two frames online are enough.
    stepFrames(31 * 30);
    EXPECT_EQ(sdk->loads, before) << "still offline";
    eng::Network::setReachable(true);
    stepFrames(2);
    EXPECT_EQ(sdk->loads, before + 1);
}

TEST_F(AdvertManagerTest, AnAdvertThatIsNoLongerReadyIsLoadedAgain) {
    up();
    loaded();
    const int before = sdk->loads;
    // No event is posted, so the manager can learn this only by asking the SDK during the frame.
    sdk->ready = false; // gone without an event
    stepFrames(1);
    EXPECT_EQ(sdk->loads, before + 1);
    EXPECT_FALSE(manager->IsLoaded());
}

} // namespace
} // namespace kigyo::test
