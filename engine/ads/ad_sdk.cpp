/*
 * Keeps the process's one advert SDK, made on first use; install() and a statics reset destroy the
 * held instance, so references from sdk() end there.
 */
#include "engine/ads/ad_sdk.hpp"

#include "engine/ads/simulated_ad_sdk.hpp"
#include "engine/core/statics.hpp"

namespace eng {
namespace {
std::unique_ptr<AdSdk> installed;
OnReset reset{[] { installed.reset(); }};
} // namespace

AdSdk& Ads::sdk() {
    if (!installed) installed = std::make_unique<SimulatedAdSdk>();
    return *installed;
}

void Ads::detach() {
    if (installed) installed->setListener(nullptr);
}

void Ads::install(std::unique_ptr<AdSdk> sdk) {
    installed = std::move(sdk);
}

} // namespace eng
