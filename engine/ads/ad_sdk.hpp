#pragma once
// The platform's rewarded-video advert SDK as the game sees it. A real SDK calls its listener
// on a thread of its own; so does ours (SimulatedAdSdk), so listeners must be thread-safe.
#include <cstdint>
#include <memory>
#include <string>

namespace eng {

enum class AdEvent : std::uint8_t {
    Received = 0,     // an advert is ready
    FailedToLoad = 1, // with an error code
    FailedToShow = 2, // with an error code
    Completed = 3,    // watched to the end
    Closed = 4,
    Expired = 5, // the ready advert may no longer be shown
    LoadStart = 6,
    LoadResult = 7,
    Opened = 8,
};

// Error codes of the failure events.
enum AdError : int { AdNoError = 0, AdNetworkError = 1, AdNoFill = 2, AdNotReady = 3, AdPlaybackError = 4 };

class AdListener {
public:
    virtual ~AdListener() = default;
    // Called on the SDK's thread, never concurrently with itself.
    virtual void onAdEvent(AdEvent event, int errorCode) = 0;
};

class AdSdk {
public:
    virtual ~AdSdk() = default;
    virtual void initialize(const std::string& placementId) = 0;
    // nullptr detaches; once it returns, the old listener is no longer called.
    virtual void setListener(AdListener* listener) = 0;
    virtual void setDebugLogging(bool on) = 0;
    virtual void setTestMode(bool on) = 0;
    virtual bool isReady() const = 0;
    // Starts fetching an advert; the outcome arrives as events. Ignored before initialize.
    virtual void load() = 0;
    // Shows the ready advert; Opened … Closed follow, or FailedToShow. Main thread only.
    virtual void show() = 0;
};

// The process's SDK: the simulated one unless another was installed. Reset with the statics.
class Ads {
public:
    static AdSdk& sdk();
    static void install(std::unique_ptr<AdSdk> sdk);
    // Detaches the listener of the installed SDK, if there is one (none is created for it).
    static void detach();
};

} // namespace eng
