/*
 * Finds the largest uniform scale at which the canvas fits the window, and centres it.
 */
#include "engine/ui/letterbox.hpp"

#include <algorithm>

namespace eng {

Letterbox Letterbox::fit(float windowWidth, float windowHeight) {
    Letterbox lb;
    if (windowWidth <= 0 || windowHeight <= 0) return lb;
    lb.scale = std::min(windowWidth / kCanvasWidth, windowHeight / kCanvasHeight);
    // A 1920 x 1080 window gives scale 0.5625 and offset (656.25, 0).
    lb.offset = {(windowWidth - kCanvasWidth * lb.scale) / 2, (windowHeight - kCanvasHeight * lb.scale) / 2};
    return lb;
}

} // namespace eng
