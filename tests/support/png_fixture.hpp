#pragma once
// Small PNG files for tests: a solid image of a given size written with the game's own encoder.
#include "engine/io/png.hpp"

#include <cstdint>
#include <filesystem>
#include <string>

namespace kigyo::test {

eng::RgbaImage solidImage(int width, int height, std::uint32_t rgba = 0xff8040ffu);
// Writes `file` (folders created); fails the test when it cannot.
void writePngFixture(const std::filesystem::path& file, int width, int height,
                     std::uint32_t rgba = 0xff8040ffu);

} // namespace kigyo::test
