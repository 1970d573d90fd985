#include "platform/web/page_clock.hpp"

#include <algorithm>
#include <emscripten.h>

namespace eng::web {

namespace {

// A tab in the background gets no frames; coming back must not jump the game clock ahead.
constexpr float kLongestFrame = 0.25f;

} // namespace

float PageClock::beginFrame() {
    const double now = emscripten_get_now();
    const double previous = lastMs_;
    lastMs_ = now;
    if (!measured_ || previous < 0) return 1.0f / float(fps_);
    return std::clamp(float((now - previous) / 1000.0), 0.0f, kLongestFrame);
}

void PageClock::setTargetFrameRate(int fps) {
    fps_ = fps > 0 ? fps : 30;
}

bool PageClock::due(double nowMs) const {
    // A little early counts: a 60 Hz display's frames land just under 1/30 s apart.
    return lastMs_ < 0 || nowMs - lastMs_ >= 1000.0 / fps_ - 4.0;
}

} // namespace eng::web
