#pragma once
// Where frame time comes from. The headless clock returns a fixed 1 / target rate; a windowed
// clock measures and paces real time.
namespace eng {

class FrameClock {
public:
    virtual ~FrameClock() = default;
    // Seconds since the previous frame, for the frame about to run.
    virtual float beginFrame() = 0;
    // Called after drawing; a windowed clock sleeps here to keep the target rate.
    virtual void endFrame() {}
    virtual void setTargetFrameRate(int fps) = 0;
};

} // namespace eng
