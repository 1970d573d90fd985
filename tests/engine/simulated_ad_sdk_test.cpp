// The simulated advert SDK: loads, failures, expiry and shows reported as events on the SDK's
// own thread. Part of the ThreadSanitizer run (make tsan).
#include "engine/ads/simulated_ad_sdk.hpp"
#include "engine/core/statics.hpp"
#include "engine/io/network.hpp"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;
using eng::AdEvent;
using Events = std::vector<std::pair<AdEvent, int>>;

// Gathers the SDK's events under a mutex, since they come on one thread and the test reads them on
// another. Each event wakes the waiting test, which then checks how many have come.
class Recorder : public eng::AdListener {
public:
    void onAdEvent(AdEvent event, int code) override {
        std::lock_guard lock(mutex_);
        events_.emplace_back(event, code);
        // Once false it stays false: a single event on the constructing thread is remembered,
        // however many come from elsewhere later.
        offMain_ = offMain_ && std::this_thread::get_id() != main_;
        changed_.notify_all();
    }
    // Waits until `count` events have come; the events so far.
    Events waitFor(std::size_t count) {
        std::unique_lock lock(mutex_);
        // A time-out is not reported: after 5 s the events so far are returned, so a missing event
        // shows up as a failed comparison and not as a hang. With a count of 0 it returns at once.
        changed_.wait_for(lock, 5s, [&] { return events_.size() >= count; });
        return events_;
    }
    bool allOffMain() {
        std::lock_guard lock(mutex_);
        return offMain_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    Events events_;
    // Set when the recorder is constructed, so "main" means the thread that made it, here the one
    // running the test.
    std::thread::id main_ = std::this_thread::get_id();
    bool offMain_ = true;
};

class SimulatedAdSdkTest : public ::testing::Test {
protected:
    void TearDown() override { eng::resetAll(); }
    // A quick SDK, initialised, reporting to `events`; the video is shown by `present`.
    std::unique_ptr<eng::SimulatedAdSdk> make(eng::SimulatedAdSdk::Config config = {}) {
        // Both delays overwrite what the caller passed, and so does the presenter; the other
        // fields, such as noFill and expiry, are kept.
        config.loadDelay = 2ms;
        config.showDelay = 1ms;
        // Plays nothing: it stores the two callbacks, so the test decides when the video completes
        // and closes. It captures the fixture, which outlives the SDK because each test holds its
        // SDK in a local variable.
        config.presenter = [this](float, std::function<void()> completed, std::function<void()> closed) {
            presented = true;
            complete = std::move(completed);
            close = std::move(closed);
        };
        auto sdk = std::make_unique<eng::SimulatedAdSdk>(config);
        sdk->initialize("test");
        sdk->setListener(&events);
        return sdk;
    }
    // A successful load is these three events in this order. The counts given to waitFor in the
    // tests build on that three.
    static Events loadedEvents() {
        return {{AdEvent::LoadStart, 0}, {AdEvent::LoadResult, 0}, {AdEvent::Received, 0}};
    }
    Recorder events;
    bool presented = false;
    std::function<void()> complete, close;
};

TEST_F(SimulatedAdSdkTest, ALoadArrivesOnTheSdkThreadAfterADelay) {
    auto sdk = make();
    sdk->load();
    // A second load running beside the first could put its own LoadStart among the first three
    // events and break the comparison below.
    sdk->load(); // one load at a time
    EXPECT_FALSE(sdk->isReady());
    EXPECT_EQ(events.waitFor(3), loadedEvents());
    EXPECT_TRUE(sdk->isReady());
    EXPECT_TRUE(events.allOffMain());
}

TEST_F(SimulatedAdSdkTest, LoadsFailOfflineOrWithoutFillAndARetryLaterWorks) {
    struct Case {
        const char* what;
        bool online;
        bool noFill;
        int code;
    };
    for (const Case& c :
         {Case{"offline", false, false, eng::AdNetworkError}, Case{"no fill", true, true, eng::AdNoFill}}) {
        SCOPED_TRACE(c.what);
        // A recorder for each case starts the count at zero. It is declared before the SDK, so it
        // is destroyed after it and the SDK does not outlive its listener.
        Recorder fresh;
        eng::SimulatedAdSdk::Config config;
        config.noFill = c.noFill;
        auto sdk = make(config);
        sdk->setListener(&fresh);
        eng::Network::setReachable(c.online);
        sdk->load();
        EXPECT_EQ(fresh.waitFor(3), (Events{{AdEvent::LoadStart, 0},
                                            {AdEvent::LoadResult, c.code},
                                            {AdEvent::FailedToLoad, c.code}}));
        EXPECT_FALSE(sdk->isReady());

        eng::Network::setReachable(true);
        // The whole configuration is replaced: fields not named here go back to their defaults, so
        // the noFill of the second case does not spoil the retry.
        sdk->configure({.loadDelay = 1ms});
        sdk->load();
        // Three events of the failed load and three of the retry make six; the last of them tells
        // that the advert came.
        EXPECT_EQ(fresh.waitFor(6).back(), (std::pair{AdEvent::Received, 0}));
        EXPECT_TRUE(sdk->isReady());
    }
}

TEST_F(SimulatedAdSdkTest, AReadyAdvertExpires) {
    eng::SimulatedAdSdk::Config config;
    config.expiry = 5ms;
    auto sdk = make(config);
    sdk->load();
    // Three events for the load, then the expiry as the fourth. The size is asserted next because
    // waitFor may return fewer after its time-out.
    const Events seen = events.waitFor(4);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen.back().first, AdEvent::Expired);
    EXPECT_FALSE(sdk->isReady());
}

TEST_F(SimulatedAdSdkTest, AShowOpensCompletesAndCloses) {
    auto sdk = make();
    sdk->load();
    // The show must wait for the load to finish; without an advert it would end in FailedToShow,
    // as the next test checks.
    events.waitFor(3);
    sdk->show();
    // Nothing waits between show() and this check, so the presenter has to run before show()
    // returns. Until it has run, both callbacks are empty, and calling an empty std::function
    // throws.
    ASSERT_TRUE(presented);
    EXPECT_FALSE(sdk->isReady()) << "a shown advert is used up";
    complete();
    close();
    const Events seen = events.waitFor(6);
    // The first three events belong to the load and are skipped.
    EXPECT_EQ(Events(seen.begin() + 3, seen.end()),
              (Events{{AdEvent::Opened, 0}, {AdEvent::Completed, 0}, {AdEvent::Closed, 0}}));
}

TEST_F(SimulatedAdSdkTest, ShowsFailWithoutAnAdvertOrWhenPlaybackBreaks) {
    auto sdk = make();
    sdk->show();
    EXPECT_EQ(events.waitFor(1), (Events{{AdEvent::FailedToShow, eng::AdNotReady}}));
    EXPECT_FALSE(presented);

    sdk->configure({.loadDelay = 1ms, .failShow = true});
    sdk->load();
    // One event from the refused show and three from the load make four; the failing show then
    // adds the fifth.
    events.waitFor(4);
    sdk->show();
    // The cast makes the deduced type pair<AdEvent, int>, the element type of Events.
    EXPECT_EQ(events.waitFor(5).back(), (std::pair{AdEvent::FailedToShow, int(eng::AdPlaybackError)}));
    EXPECT_FALSE(presented);
}

TEST_F(SimulatedAdSdkTest, NothingLoadsBeforeInitialiseAndPendingWorkEndsWithTheSdk) {
    // Built without make(), which would already have initialised it.
    auto sdk = std::make_unique<eng::SimulatedAdSdk>();
    sdk->setListener(&events);
    sdk->load();
    // waitFor(0) does not wait, so this pause is what gives a stray event time to arrive.
    std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(events.waitFor(0).empty());
    sdk->initialize("test");
    // With so long a delay, a destructor that waited for the load would hold the test up for ten
    // seconds.
    sdk->configure({.loadDelay = 10s});
    sdk->load();
    sdk.reset(); // does not wait for the load
    SUCCEED();
}

} // namespace

// Where no thread may start (the browser), the timed steps go to the platform's timers: nothing
// happens until they fire, they fire on the caller's thread, and a timer that outlives the SDK
// does nothing.
TEST(SimulatedAdSdkScheduler, TimedStepsRunWhenThePlatformFiresThemAndNotAfterTheSdkIsGone) {
    struct Timer {
        std::chrono::milliseconds delay;
        std::function<void()> fn;
    };
    // Declared before the SDK because the scheduler refers to it, and because the timers have to
    // remain after the SDK is destroyed.
    std::vector<Timer> timers;
    auto fireAll = [&timers] {
        // The list is moved out first: a step that schedules another timer would otherwise grow
        // the vector during the loop. Timers added meanwhile wait for the next fireAll.
        auto due = std::move(timers);
        timers.clear();
        for (auto& t : due)
            t.fn();
    };
    // Needs no mutex, unlike Recorder, because here the events are expected on the thread that
    // fires the timers.
    class SameThread : public eng::AdListener {
    public:
        void onAdEvent(AdEvent event, int code) override {
            events.emplace_back(event, code);
            onMain = onMain && std::this_thread::get_id() == main;
        }
        Events events;
        std::thread::id main = std::this_thread::get_id();
        bool onMain = true;
    } listener;

    eng::SimulatedAdSdk::Config config;
    config.loadDelay = 400ms;
    auto sdk = std::make_unique<eng::SimulatedAdSdk>(
        config, [&timers](std::chrono::milliseconds delay, std::function<void()> fn) {
            timers.push_back({delay, std::move(fn)});
        });
    sdk->initialize("test");
    sdk->setListener(&listener);
    sdk->load();
    // Even LoadStart is not reported from inside load(): two timers are queued, the second with
    // the 400 ms load delay, and the listener hears nothing until they fire.
    ASSERT_EQ(timers.size(), 2u);
    EXPECT_EQ(timers[1].delay, 400ms);
    EXPECT_TRUE(listener.events.empty());
    fireAll();
    EXPECT_EQ(listener.events,
              (Events{{AdEvent::LoadStart, 0}, {AdEvent::LoadResult, 0}, {AdEvent::Received, 0}}));
    EXPECT_TRUE(listener.onMain);
    EXPECT_TRUE(sdk->isReady());

    sdk->load();
    // The callbacks stay in the timer list after this, so the next fireAll runs them without an
    // SDK; the count must remain at the three events of the first load.
    sdk.reset();
    fireAll(); // the SDK is gone: its timers must not reach it
    EXPECT_EQ(listener.events.size(), 3u);
    // Called by hand because this test has no fixture whose TearDown would do it.
    eng::resetAll();
}
