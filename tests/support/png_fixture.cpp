/*
 * Builds a one-colour image in memory and writes it out as a PNG file.
 */
#include "support/png_fixture.hpp"

#include <gtest/gtest.h>

namespace kigyo::test {

eng::RgbaImage solidImage(int width, int height, std::uint32_t rgba) {
    eng::RgbaImage img{width, height, {}};
    // The highest byte goes first: 0xff8040ff is stored as ff, 80, 40, ff.
    for (int i = 0; i < width * height; ++i)
        for (int shift = 24; shift >= 0; shift -= 8)
            img.pixels.push_back(std::uint8_t(rgba >> shift));
    return img;
}

void writePngFixture(const std::filesystem::path& file, int width, int height, std::uint32_t rgba) {
    // ASSERT_TRUE returns from this helper only; the calling test runs on.
    ASSERT_TRUE(eng::writePng(file, solidImage(width, height, rgba))) << file;
}

} // namespace kigyo::test
