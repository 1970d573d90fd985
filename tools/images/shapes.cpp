/*
 * Builds Shape and Paint values for Canvas::fill by pairing a bounding box with a closure that
 * tests or colours one point. The closures own copies of their inputs, so a shape outlives the
 * arguments it was made from. Nothing here draws.
 */
#include "shapes.hpp"

#include <algorithm>

namespace imagegen {

Shape ellipse(P c, float rx, float ry) {
    return {c.x - rx, c.y - ry, c.x + rx, c.y + ry, [=](float x, float y) {
                const float u = (x - c.x) / rx, v = (y - c.y) / ry;
                return u * u + v * v <= 1;
            }};
}

Shape polygon(std::vector<P> points) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (P p : points)
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    return {x0, y0, x1, y1, [points = std::move(points)](float x, float y) {
                bool in = false;
                for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                    const P a = points[i], b = points[j];
                    // An edge counts only when its ends lie on different sides of y, which skips
                    // horizontal edges and so keeps the division from meeting zero. Each crossing
                    // to the right of x flips the answer.
                    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
                }
                return in;
            }};
}

Shape clipped(Shape shape, std::function<bool(float, float)> keep) {
    auto inside = shape.inside;
    return {shape.x0, shape.y0, shape.x1, shape.y1,
            [inside, keep = std::move(keep)](float x, float y) { return inside(x, y) && keep(x, y); }};
}

Shape outline(const std::vector<P>& points, float width) {
    std::vector<P> closed = points;
    closed.push_back(points.front());
    return strokes({closed}, width);
}

Paint vertically(Rgba top, Rgba bottom, float y0, float y1) {
    return [=](float, float y) { return mix(top, bottom, (y - y0) / (y1 - y0)); };
}

} // namespace imagegen
