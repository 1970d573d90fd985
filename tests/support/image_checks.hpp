#pragma once
// Pixel checks for screenshots of the window backend.
#include "engine/io/png.hpp"

#include <cstddef>

namespace kigyo::test {

struct Rgb {
    int r, g, b;
};

Rgb pixel(const eng::RgbaImage& img, int x, int y);
// Share of pixels in a window-pixel rectangle that differ from `background` by more than a little.
double inkShare(const eng::RgbaImage& img, int x0, int y0, int x1, int y1, Rgb background);
// How many distinct colours the image holds.
std::size_t colours(const eng::RgbaImage& img);

} // namespace kigyo::test
