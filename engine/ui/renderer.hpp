#pragma once
// What a backend draws with. Coordinates are reference-canvas units (1080 x 1920, origin
// top-left, y down); the backend scales them to its window (see letterbox.hpp).
#include "engine/base/color.hpp"
#include "engine/base/geometry.hpp"

#include <span>
#include <string>
#include <string_view>

namespace eng {

// One run of text in one style; `position` is the top-left of the run's line box.
struct TextRun {
    std::string text; // UTF-8, no markup
    Color color;
    float fontSize = 0;
    Vec2 position;
};

// A corner of a filled triangle (three per triangle, already projected to the canvas).
struct Vertex2 {
    Vec2 position;
    Color color;
    bool operator==(const Vertex2&) const = default;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void beginFrame(Color clear) = 0;
    virtual void fillRect(const Rect& rect, Color color) = 0;
    // A named image (from Texture/) tinted by `color`; backends without it fill the rectangle.
    virtual void drawSprite(const Rect& rect, std::string_view sprite, Color color) {
        (void)sprite;
        fillRect(rect, color);
    }
    virtual void drawText(const TextRun& run) = 0;
    // Filled triangles, three vertices each, drawn in the given order (the 3D field sends them
    // far to near).
    virtual void drawTriangles(std::span<const Vertex2> vertices) = 0;
    // Limits drawing to `rect` until popClip (scroll lists). Nested clips intersect.
    virtual void pushClip(const Rect& rect) { (void)rect; }
    virtual void popClip() {}
    virtual void endFrame() = 0;
};

} // namespace eng
