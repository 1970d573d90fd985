#pragma once
// A small PNG encoder for screenshots: 8-bit RGBA, no filtering, deflate "stored" blocks.
// Files are larger than a compressing encoder's, but it needs no library and is exact.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace eng::sdl {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // width * height * 4 bytes, rows top to bottom, R G B A
};

// The PNG file's bytes; an empty string for an empty or inconsistent image.
std::string encodePng(const RgbaImage& image);

// Encodes and writes through eng::files::writeAtomic; false (logged) when it cannot.
bool writePng(const std::filesystem::path& file, const RgbaImage& image);

} // namespace eng::sdl
