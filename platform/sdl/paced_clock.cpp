/*
 * Turns clock readings into frame times and sleeps away what is left of each frame's period.
 */
#include "platform/sdl/paced_clock.hpp"

#include <algorithm>
#include <chrono>
#include <thread>

namespace eng::sdl {

PacedFrameClock::PacedFrameClock()
    : PacedFrameClock(
          [] {
              using namespace std::chrono;
              return duration<double>(steady_clock::now().time_since_epoch()).count();
          },
          [](double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); }) {}

PacedFrameClock::PacedFrameClock(Now now, Sleep sleep) : now_(std::move(now)), sleep_(std::move(sleep)) {}

float PacedFrameClock::beginFrame() {
    const double t = now_();
    float dt = 1.0f / float(fps_);
    if (started_) dt = std::clamp(float(t - frameStart_), 0.0f, kMaxFrameTime);
    started_ = true;
    frameStart_ = t;
    return dt;
}

void PacedFrameClock::endFrame() {
    if (!pacing_ || !started_) return;
    // At 30 frames per second, 0.020 s of work leaves about 0.013 s to sleep.
    const double left = frameStart_ + 1.0 / fps_ - now_();
    if (left > 0) sleep_(left);
}

void PacedFrameClock::setTargetFrameRate(int fps) {
    // Keeps fps_ within 1 to 1000, so the divisions by it never see zero.
    fps_ = fps > 0 ? std::min(fps, 1000) : 30;
}

} // namespace eng::sdl
