#pragma once
// Maps between window pixels and the 1080 x 1920 reference canvas: the canvas is scaled
// uniformly to fit the window and centred, with bars on the two free sides.
#include "engine/base/geometry.hpp"

namespace eng {

struct Letterbox {
    float scale = 1; // window pixels per canvas unit
    Vec2 offset;     // window position of the canvas's top-left corner

    static Letterbox fit(float windowWidth, float windowHeight);
    Vec2 toCanvas(Vec2 windowPoint) const {
        return {(windowPoint.x - offset.x) / scale, (windowPoint.y - offset.y) / scale};
    }
    Vec2 toWindow(Vec2 canvasPoint) const {
        return {canvasPoint.x * scale + offset.x, canvasPoint.y * scale + offset.y};
    }
    Rect toWindow(const Rect& r) const {
        Vec2 p = toWindow(Vec2{r.x, r.y});
        return {p.x, p.y, r.width * scale, r.height * scale};
    }
};

} // namespace eng
