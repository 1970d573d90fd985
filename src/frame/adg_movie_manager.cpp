/*
 * Passes advert SDK events from the SDK's thread to handlers on the main thread and keeps an
 * advert loaded. onAdEvent queues, update drains the queues and then compares the SDK's readiness
 * with the last frame's, and the handlers added in the constructor load again or start the
 * routines that do. StartUp registers the listener, so events flow only after it. isShowing_ stays
 * set from Show until the reload after a close, which keeps update from loading in between.
 */
#include "frame/adg_movie_manager.hpp"

#include "engine/io/network.hpp"

#include <algorithm>

namespace {
template <class F>
bool holds(const ADGMovieManager::Handlers<F>& list, int token) {
    return std::any_of(list.begin(), list.end(), [token](const auto& h) { return h.first == token; });
}
} // namespace

ADGMovieManager::ADGMovieManager() {
    for (int i = 0; i < EventCount; ++i)
        CallBack[MovieCallBack(i)];
    ErrorCallBack[MovieCallBack::onFailedToLoad];
    ErrorCallBack[MovieCallBack::onFailedToShow];
    // The manager's own handlers come first and stay.
    Add(MovieCallBack::onClose, [this] { startRoutine(Reload(), "ADG.Reload"); });
    Add(MovieCallBack::onFailedToLoad, [this] {
        if (eng::Network::reachable())
            Sdk().load();
        else
            startRoutine(OfflineRetry(), "ADG.OfflineRetry");
    });
    Add(MovieCallBack::onFailedToShow, [this] {
        isShowing_ = false;
        startRoutine(Reload(), "ADG.Reload");
    });
    Add(MovieCallBack::onExpired, [this] {
        isLoaded_ = false;
        // While an advert is on screen, its onClose starts the reload instead.
        if (!isShowing_) startRoutine(Reload(), "ADG.Reload");
    });
}

ADGMovieManager::~ADGMovieManager() {
    if (listening_) eng::Ads::detach();
}

void ADGMovieManager::Initialize() {
    Sdk().setDebugLogging(true);
    Sdk().setTestMode(false);
}

// The start-up routine needs an active object: the splash activates this one when it loads.
void ADGMovieManager::start() {
    if (Instance() == this) startRoutine(StartUp(), "ADG.StartUp");
}

void ADGMovieManager::DestroyEvent() {
    if (listening_) eng::Ads::detach();
    listening_ = false;
}

int ADGMovieManager::Add(MovieCallBack event, Handler handler) {
    const int token = nextToken_++;
    CallBack[event].emplace_back(token, std::move(handler));
    return token;
}

int ADGMovieManager::AddError(MovieCallBack event, ErrorHandler handler) {
    const int token = nextToken_++;
    ErrorCallBack[event].emplace_back(token, std::move(handler));
    return token;
}

// Plain and error handlers draw tokens from one counter, so a token matches in at most one of the
// two lists.
void ADGMovieManager::Remove(MovieCallBack event, int token) {
    const auto drop = [token](auto& list) {
        list.erase(
            std::remove_if(list.begin(), list.end(), [token](const auto& h) { return h.first == token; }),
            list.end());
    };
    if (auto it = CallBack.find(event); it != CallBack.end()) drop(it->second);
    if (auto it = ErrorCallBack.find(event); it != ErrorCallBack.end()) drop(it->second);
}

void ADGMovieManager::Show(Handler onClose, ErrorHandler onFailedToShow) {
    if (!isLoaded_) return;
    // Two one-shot wrappers: whichever fires first removes both, then runs its own callback.
    auto tokens = std::make_shared<std::pair<int, int>>(0, 0);
    // The tokens are known only after Add returns, so both wrappers share them through one
    // pointer; 0 means not added, as nextToken_ starts at 1.
    const auto removeBoth = [this, tokens] {
        if (tokens->first) Remove(MovieCallBack::onClose, tokens->first);
        if (tokens->second) Remove(MovieCallBack::onFailedToShow, tokens->second);
    };
    if (onClose)
        tokens->first = Add(MovieCallBack::onClose, [removeBoth, onClose] {
            removeBoth();
            onClose();
        });
    if (onFailedToShow)
        tokens->second = AddError(MovieCallBack::onFailedToShow, [removeBoth, onFailedToShow](int code) {
            removeBoth();
            onFailedToShow(code);
        });
    isShowing_ = true;
    Sdk().show();
}

void ADGMovieManager::onAdEvent(eng::AdEvent event, int errorCode) {
    // The cast needs both enums to number the events alike.
    const auto value = MovieCallBack(static_cast<std::uint8_t>(event));
    std::lock_guard lock(lock_);
    ReceiveMsg.push(value);
    // Failures go into both queues: the plain handlers run first, those that take the code after
    // them.
    if (value == MovieCallBack::onFailedToLoad || value == MovieCallBack::onFailedToShow)
        ReceiveError.emplace(value, errorCode);
}

void ADGMovieManager::update(float) {
    Drain();
    const bool ready = Sdk().isReady();
    // isLoaded_ still holds the last frame's answer here, so the load is asked for once, on the
    // frame an advert stops being ready.
    if (!isShowing_ && isLoaded_ && !ready) Sdk().load();
    isLoaded_ = ready;
}

void ADGMovieManager::Drain() {
    // Held while handlers run, so an event from the SDK's thread waits until both queues are
    // empty.
    std::lock_guard lock(lock_);
    // Handlers may add and remove handlers: each runs only if it is still registered.
    while (!ReceiveMsg.empty()) {
        const MovieCallBack value = ReceiveMsg.front();
        ReceiveMsg.pop();
        // The copy keeps a handler alive while it removes itself, as Show's wrappers do, and
        // leaves handlers added meanwhile to the next event.
        const Handlers<Handler> snapshot = CallBack[value];
        for (const auto& [token, fn] : snapshot)
            if (holds(CallBack[value], token) && fn) fn();
    }
    while (!ReceiveError.empty()) {
        const auto [value, code] = ReceiveError.front();
        ReceiveError.pop();
        auto found = ErrorCallBack.find(value);
        if (found == ErrorCallBack.end()) continue;
        const Handlers<ErrorHandler> snapshot = found->second;
        for (const auto& [token, fn] : snapshot)
            if (holds(ErrorCallBack[value], token) && fn) fn(code);
    }
}

eng::Routine ADGMovieManager::StartUp() {
    while (!eng::Network::reachable())
        co_await eng::nextFrame();
    Sdk().initialize(AndroidPlacementId);
    // Set before the first load, so that the events of that load reach the queues.
    Sdk().setListener(this);
    listening_ = true;
    if (!Sdk().isReady()) Sdk().load();
}

eng::Routine ADGMovieManager::Reload() {
    co_await eng::nextFrame();
    co_await eng::nextFrame();
    Sdk().load();
    isShowing_ = false;
}

eng::Routine ADGMovieManager::OfflineRetry() {
    // With the network back after 10 s the load comes at 30 s, back after 45 s it comes at 45 s.
    // It is skipped if an advert is ready by then.
    co_await eng::seconds(OfflineRetrySeconds);
    while (!eng::Network::reachable())
        co_await eng::nextFrame();
    if (!Sdk().isReady()) Sdk().load();
}
