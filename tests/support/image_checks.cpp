/*
 * Reads colours out of a screenshot's packed pixel bytes, four per pixel in row order, so a test
 * can ask for one pixel, the inked share of a rectangle or the number of distinct colours. Alpha
 * is ignored throughout.
 */
#include "support/image_checks.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>

namespace kigyo::test {

Rgb pixel(const eng::RgbaImage& img, int x, int y) {
    // x and y must lie inside the image; nothing is checked here.
    const std::size_t i = (std::size_t(y) * std::size_t(img.width) + std::size_t(x)) * 4;
    return {img.pixels[i], img.pixels[i + 1], img.pixels[i + 2]};
}

double inkShare(const eng::RgbaImage& img, int x0, int y0, int x1, int y1, Rgb background) {
    long ink = 0, all = 0;
    // Clipping keeps pixel() in range; a rectangle wholly outside the image counts nothing and
    // gives 0.
    for (int y = std::max(0, y0); y < std::min(img.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(img.width, x1); ++x) {
            const Rgb p = pixel(img, x, y);
            ++all;
            // The channel differences are summed: 20 + 20 + 20 is still background, 61 is ink.
            if (std::abs(p.r - background.r) + std::abs(p.g - background.g) + std::abs(p.b - background.b) >
                60)
                ++ink;
        }
    return all ? double(ink) / double(all) : 0;
}

std::size_t colours(const eng::RgbaImage& img) {
    std::set<std::uint32_t> seen;
    for (std::size_t i = 0; i + 3 < img.pixels.size(); i += 4)
        seen.insert(std::uint32_t(img.pixels[i]) << 16 | std::uint32_t(img.pixels[i + 1]) << 8 |
                    img.pixels[i + 2]);
    return seen.size();
}

} // namespace kigyo::test
