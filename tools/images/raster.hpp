#pragma once
// A small anti-aliased painter for the generated images: shapes are inside-tests over a bounding
// box, painted with 4 x 4 supersampled coverage and composited "over" (premultiplied alpha).
#include "engine/io/png.hpp"

#include <functional>
#include <vector>

namespace imagegen {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};
// "#RRGGBB" with an alpha.
Rgba hex(unsigned rgb, float a = 1);
Rgba mix(Rgba x, Rgba y, float t);

struct P {
    float x = 0, y = 0;
};

struct Shape {
    float x0, y0, x1, y1; // bounding box in pixels
    std::function<bool(float, float)> inside;
};

using Paint = std::function<Rgba(float, float)>;

class Canvas {
public:
    Canvas(int width, int height);
    int width() const { return w_; }
    int height() const { return h_; }
    void fill(const Shape& shape, const Paint& paint);
    void fill(const Shape& shape, Rgba colour) {
        fill(shape, [colour](float, float) { return colour; });
    }
    eng::RgbaImage image() const;

private:
    int w_, h_;
    std::vector<Rgba> px_; // premultiplied
};

Shape disc(P c, float r);
Shape ring(P c, float r0, float r1);
Shape box(float x0, float y0, float x1, float y1);
Shape roundBox(float x0, float y0, float x1, float y1, float radius);
// Round-capped strokes along polylines.
Shape strokes(const std::vector<std::vector<P>>& lines, float width);
// Points of an elliptic arc, angles in degrees (0 = +x, 90 = +y, i.e. down).
std::vector<P> arc(P c, float rx, float ry, float a0, float a1, int steps = 24);

// Lettering from strokes: capitals, digits and space on a 4 x 6 grid. Returns the strokes of
// `text` with its top-left at `at`, letters `height` tall, and the width it takes.
struct Lettering {
    std::vector<std::vector<P>> lines;
    float width = 0;
};
Lettering letters(const char* text, P at, float height, float spacing = 0.45f);
// The width `letters` would take.
float lettersWidth(const char* text, float height, float spacing = 0.45f);

} // namespace imagegen
