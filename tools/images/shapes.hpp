#pragma once
// Shapes the people and the places are drawn from, beyond the painter's basic ones.
#include "raster.hpp"

#include <functional>
#include <vector>

namespace imagegen {

Shape ellipse(P c, float rx, float ry);
// A closed polygon (even-odd rule).
Shape polygon(std::vector<P> points);
// The part of `shape` where `keep` holds.
Shape clipped(Shape shape, std::function<bool(float, float)> keep);
// An outline of the polygon's edges, `width` wide.
Shape outline(const std::vector<P>& points, float width);
Paint vertically(Rgba top, Rgba bottom, float y0, float y1);

} // namespace imagegen
