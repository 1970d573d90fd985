/*
 * Plays the part of a rewarded-video SDK: requests become timed tasks whose results reach the
 * listener as events. load() and show() change state under mutex_ and pass the rest to after(),
 * which queues it for the worker thread in run() or gives it to an injected scheduler. The
 * listener has its own lock, and events are emitted without mutex_ held, so a listener may call
 * back into load() or isReady().
 */
#include "engine/ads/simulated_ad_sdk.hpp"

#include "engine/ads/ad_panel.hpp"
#include "engine/base/log.hpp"
#include "engine/io/network.hpp"

#include <algorithm>

namespace eng {

SimulatedAdSdk::SimulatedAdSdk() : SimulatedAdSdk(Config{}) {}

SimulatedAdSdk::SimulatedAdSdk(Config config, Scheduler scheduler)
    : config_(std::move(config)), scheduler_(std::move(scheduler)) {
    if (!scheduler_) thread_ = std::thread([this] { run(); });
}

SimulatedAdSdk::~SimulatedAdSdk() {
    {
        // Set under the lock so the worker cannot miss it between testing stop_ and starting to
        // wait. Tasks still queued are dropped; one already running is waited for by join.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void SimulatedAdSdk::configure(Config config) {
    std::lock_guard lock(mutex_);
    config_ = std::move(config);
}

void SimulatedAdSdk::initialize(const std::string& placementId) {
    std::lock_guard lock(mutex_);
    initialized_ = true;
    if (debug_) Log::info("simulated adverts: initialised for placement " + placementId);
}

void SimulatedAdSdk::setListener(AdListener* listener) {
    std::lock_guard lock(listenerMutex_);
    listener_ = listener;
}

void SimulatedAdSdk::setDebugLogging(bool on) {
    std::lock_guard lock(mutex_);
    debug_ = on;
}

void SimulatedAdSdk::setTestMode(bool) {}

bool SimulatedAdSdk::isReady() const {
    std::lock_guard lock(mutex_);
    return ready_;
}

void SimulatedAdSdk::load() {
    std::chrono::milliseconds delay;
    {
        std::lock_guard lock(mutex_);
        if (!initialized_ || loading_) return;
        loading_ = true;
        delay = config_.loadDelay;
    }
    // Queued ahead of the result, so LoadStart comes first on the worker thread even with a
    // loadDelay of zero.
    after(std::chrono::milliseconds(0), [this] { emit(AdEvent::LoadStart); });
    after(delay, [this] { finishLoad(); });
}

void SimulatedAdSdk::finishLoad() {
    int error = AdNoError;
    std::chrono::milliseconds expiry{0};
    unsigned generation = 0;
    {
        std::lock_guard lock(mutex_);
        loading_ = false;
        if (!Network::reachable())
            error = AdNetworkError;
        else if (config_.noFill)
            error = AdNoFill;
        // A failed load also withdraws an advert that was ready before.
        ready_ = error == AdNoError;
        generation = ++generation_;
        expiry = config_.expiry;
    }
    emit(AdEvent::LoadResult, error);
    if (error != AdNoError) {
        emit(AdEvent::FailedToLoad, error);
        return;
    }
    emit(AdEvent::Received);
    if (expiry.count() > 0) after(expiry, [this, generation] { expire(generation); });
}

void SimulatedAdSdk::expire(unsigned generation) {
    {
        std::lock_guard lock(mutex_);
        // A timer belongs to one load. If advert 1 was shown and load 2 has finished since, the
        // timer of 1 finds generation_ at 2 and leaves the new advert alone.
        if (generation != generation_ || !ready_) return;
        ready_ = false;
    }
    emit(AdEvent::Expired);
}

void SimulatedAdSdk::show() {
    Config config;
    int error = AdNoError;
    {
        std::lock_guard lock(mutex_);
        // Copied so the presenter can be called after the lock is released, whatever configure()
        // does meanwhile.
        config = config_;
        if (!ready_ || showing_)
            error = AdNotReady;
        else if (config_.failShow)
            error = AdPlaybackError;
        // A shown (or broken) advert is used up.
        ready_ = false;
        if (error == AdNoError) showing_ = true;
    }
    if (error != AdNoError) {
        after(config.showDelay, [this, error] { emit(AdEvent::FailedToShow, error); });
        return;
    }
    // Opened at once, so that it comes before anything the player does with the video.
    after(std::chrono::milliseconds(0), [this] { emit(AdEvent::Opened); });
    // The panel holds these callbacks and may outlast the SDK, so they carry a weak token and do
    // nothing once it has expired.
    const std::weak_ptr<bool> alive = alive_;
    auto completed = [this, alive] {
        if (alive.lock()) after(std::chrono::milliseconds(0), [this] { emit(AdEvent::Completed); });
    };
    auto closed = [this, alive] {
        if (!alive.lock()) return;
        {
            std::lock_guard lock(mutex_);
            showing_ = false;
        }
        after(std::chrono::milliseconds(0), [this] { emit(AdEvent::Closed); });
    };
    if (config.presenter)
        config.presenter(config.videoSeconds, completed, closed);
    else
        AdPanel::open(config.videoSeconds, completed, closed);
}

void SimulatedAdSdk::after(std::chrono::milliseconds delay, std::function<void()> fn) {
    if (scheduler_) {
        // A timer may outlive the SDK.
        scheduler_(delay, [alive = std::weak_ptr<bool>(alive_), fn = std::move(fn)] {
            if (alive.lock()) fn();
        });
        return;
    }
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back({Clock::now() + delay, std::move(fn)});
    }
    wake_.notify_all();
}

void SimulatedAdSdk::emit(AdEvent event, int errorCode) {
    // Held during the call, so setListener() on another thread waits for a running callback to
    // return before it swaps the listener.
    std::lock_guard lock(listenerMutex_);
    if (listener_) listener_->onAdEvent(event, errorCode);
}

void SimulatedAdSdk::run() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        if (tasks_.empty()) {
            wake_.wait(lock);
            continue;
        }
        // The earliest task; ties keep the order they were asked in.
        const auto next = std::min_element(tasks_.begin(), tasks_.end(),
                                           [](const Task& a, const Task& b) { return a.at < b.at; });
        if (Clock::now() < next->at) {
            wake_.wait_until(lock, next->at);
            continue;
        }
        std::function<void()> fn = std::move(next->fn);
        tasks_.erase(next);
        // The task runs unlocked because it may take mutex_ itself or queue more through after();
        // it was moved out and erased first, since a growing tasks_ would invalidate next.
        lock.unlock();
        fn();
        lock.lock();
    }
}

} // namespace eng
