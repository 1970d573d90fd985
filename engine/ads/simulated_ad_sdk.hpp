#pragma once
// Our stand-in for a phone's rewarded-video SDK. It works like one: loads take time on the
// SDK's own thread and fail without a network (or when told to), a ready advert can expire,
// a show can fail, and every outcome reaches the listener as an event on that thread. The
// "video" is a full-screen panel with a countdown and a close button (AdPanel).
#include "engine/ads/ad_sdk.hpp"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace eng {

class SimulatedAdSdk : public AdSdk {
public:
    // Opens the video on the main thread; `completed` when it has run to the end, `closed` when
    // the player closes it (either may come first).
    using Presenter =
        std::function<void(float seconds, std::function<void()> completed, std::function<void()> closed)>;

    struct Config {
        std::chrono::milliseconds loadDelay{400};
        std::chrono::milliseconds showDelay{60}; // before a failed show is reported
        std::chrono::milliseconds expiry{0};     // a ready advert expires after this; 0: never
        float videoSeconds = 5;
        bool noFill = false;   // every load fails with AdNoFill
        bool failShow = false; // every show fails with AdPlaybackError
        Presenter presenter;   // empty: the full-screen AdPanel
    };

    // Runs `fn` on the main thread after `delay`: where no thread may be started (the browser),
    // the SDK's timed steps go to the platform's timers instead of a thread of its own.
    using Scheduler = std::function<void(std::chrono::milliseconds delay, std::function<void()> fn)>;

    SimulatedAdSdk();
    explicit SimulatedAdSdk(Config config, Scheduler scheduler = {});
    ~SimulatedAdSdk() override;
    SimulatedAdSdk(const SimulatedAdSdk&) = delete;
    SimulatedAdSdk& operator=(const SimulatedAdSdk&) = delete;

    // Takes effect from the next load or show.
    void configure(Config config);

    void initialize(const std::string& placementId) override;
    void setListener(AdListener* listener) override;
    void setDebugLogging(bool on) override;
    void setTestMode(bool on) override;
    bool isReady() const override;
    void load() override;
    void show() override;

private:
    using Clock = std::chrono::steady_clock;
    struct Task {
        Clock::time_point at;
        std::function<void()> fn;
    };

    void run();
    void after(std::chrono::milliseconds delay, std::function<void()> fn);
    void emit(AdEvent event, int errorCode = AdNoError);
    void finishLoad();
    void expire(unsigned generation);

    mutable std::mutex mutex_; // everything below except the listener
    std::condition_variable wake_;
    std::vector<Task> tasks_;
    Config config_;
    Scheduler scheduler_;
    bool stop_ = false;
    bool initialized_ = false;
    bool debug_ = false;
    bool loading_ = false;
    bool ready_ = false;
    bool showing_ = false;
    unsigned generation_ = 0;

    std::mutex listenerMutex_;
    AdListener* listener_ = nullptr;

    // Main thread: the open panel's callbacks check that the SDK still exists.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::thread thread_; // not started with a scheduler
};

} // namespace eng
