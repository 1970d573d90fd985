#pragma once
// The wrapper around the advert SDK: one instance for the whole run. SDK events arrive on the
// SDK's thread and are only queued; once a frame the main thread hands them to the handlers
// registered per event, under the same lock. It keeps an advert loaded: after a close, a
// failed show or an expiry it loads again, and after a failed load it retries (at once when
// online, else 30 s later and as soon as the network returns).
#include "engine/ads/ad_sdk.hpp"
#include "engine/core/routine.hpp"
#include "frame/singleton.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <queue>
#include <string>
#include <utility>
#include <vector>

enum class MovieCallBack : std::uint8_t {
    onReceive = 0,
    onFailedToLoad = 1,
    onFailedToShow = 2,
    onComplete = 3,
    onClose = 4,
    onExpired = 5,
    onLoadStart = 6,
    onLoadResult = 7,
    onOpen = 8,
};

class ADGMovieManager : public SingletonMonoBehaviour<ADGMovieManager>, public eng::AdListener {
public:
    using Handler = std::function<void()>;
    using ErrorHandler = std::function<void(int code)>;
    // Handlers carry the token they were added under, so that they can be removed again.
    template <class F>
    using Handlers = std::vector<std::pair<int, F>>;
    static constexpr int EventCount = 9;
    static constexpr float OfflineRetrySeconds = 30;

    std::map<MovieCallBack, Handlers<Handler>> CallBack;
    std::map<MovieCallBack, Handlers<ErrorHandler>> ErrorCallBack;
    std::string AndroidPlacementId = "kigyo-rewarded-android";
    std::string IOSPlacementId = "kigyo-rewarded-ios";

    ADGMovieManager();
    // A world torn down at once frees components without onDestroy: the SDK's thread must
    // not call a freed listener.
    ~ADGMovieManager() override;

    bool IsLoaded() const { return isLoaded_; }
    bool IsShowing() const { return isShowing_; }
    const std::string& PlacementId() const { return AndroidPlacementId; }

    // Shows the loaded advert (nothing when none is loaded). `onClose` or `onFailedToShow`,
    // whichever comes first, runs once; both are then removed.
    void Show(Handler onClose = {}, ErrorHandler onFailedToShow = {});

    // Handlers run in the order added; Add answers the token that removes the handler again.
    int Add(MovieCallBack event, Handler handler);
    int AddError(MovieCallBack event, ErrorHandler handler);
    void Remove(MovieCallBack event, int token);

    // SDK thread.
    void onAdEvent(eng::AdEvent event, int errorCode) override;

    void start() override;
    void update(float dt) override;

protected:
    void Initialize() override;
    void DestroyEvent() override;

private:
    eng::Routine StartUp();
    eng::Routine Reload();
    eng::Routine OfflineRetry();
    void Drain();
    eng::AdSdk& Sdk() const { return eng::Ads::sdk(); }

    std::mutex lock_; // ReceiveMsg and ReceiveError
    std::queue<MovieCallBack> ReceiveMsg;
    std::queue<std::pair<MovieCallBack, int>> ReceiveError;
    bool isLoaded_ = false;
    bool isShowing_ = false;
    bool listening_ = false;
    int nextToken_ = 1;
};
