#pragma once
// The window's frame clock: measures real time between frames, clamps long gaps (a dragged or
// minimised window, a debugger stop) so the game never takes one huge step, and sleeps after
// each frame to keep the target rate. Time and sleep are injectable so the rule is testable.
#include "engine/core/frame_clock.hpp"

#include <functional>

namespace eng::sdl {

class PacedFrameClock : public FrameClock {
public:
    static constexpr float kMaxFrameTime = 0.1f;

    // Seconds from an arbitrary steady origin, and a sleep of so many seconds.
    using Now = std::function<double()>;
    using Sleep = std::function<void(double)>;

    PacedFrameClock(); // the steady system clock
    PacedFrameClock(Now now, Sleep sleep);

    // The first frame gets one frame period; later ones the measured time, clamped to
    // [0, kMaxFrameTime].
    float beginFrame() override;
    // Sleeps until one period after the last beginFrame. A frame that ran late does not make
    // later frames short to catch up.
    void endFrame() override;
    void setTargetFrameRate(int fps) override;
    int targetFrameRate() const { return fps_; }
    // Off: endFrame does not sleep (measurements of raw frame cost).
    void setPacing(bool on) { pacing_ = on; }

private:
    Now now_;
    Sleep sleep_;
    int fps_ = 30;
    bool pacing_ = true;
    bool started_ = false;
    double frameStart_ = 0;
};

} // namespace eng::sdl
