#pragma once
// Frame time in the browser: the page's animation frames come at the display's rate, and
// `due` says which of them start a frame of the game's target rate; those frames measure real
// time. Frames stepped outside them (the driver's commands from JavaScript, which run many in
// one go) are steps of 1 / target rate, as headless. The pacing is the browser's, so endFrame
// does not wait.
#include "engine/core/frame_clock.hpp"

namespace eng::web {

class PageClock : public FrameClock {
public:
    float beginFrame() override;
    void setTargetFrameRate(int fps) override;
    // Whether an animation frame at `nowMs` should run a game frame.
    bool due(double nowMs) const;
    // Set around the frames run from animation frames.
    void setMeasured(bool on) { measured_ = on; }

private:
    int fps_ = 30;
    double lastMs_ = -1;
    bool measured_ = false;
};

} // namespace eng::web
