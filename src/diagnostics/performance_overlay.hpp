#pragma once
// The diagnostics' frame-rate and memory display: a line at the right, under the calendar strip,
// above every screen,
// switched on and off from the data editor. The rate is counted over the real (unscaled) time
// of the last half second; the memory is what the process holds, as the system reports it.
#include "engine/core/component.hpp"

#include <string>

namespace eng {
class Text;
}

class PerformanceOverlay : public eng::Component {
public:
    static constexpr int SortOrder = 2000;
    static constexpr float Interval = 0.5f;

    static bool Shown();
    // Creates the display, or destroys it.
    static void SetShown(bool shown);
    // "FPS 30.0  メモリ 52.3 MiB"
    static std::string Line(double framesPerSecond, long residentKiB);

    void update(float dt) override;
    void onDestroy() override;

private:
    eng::Text* text_ = nullptr;
    int frames_ = 0;
    double elapsed_ = 0;
};
