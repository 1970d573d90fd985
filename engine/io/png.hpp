#pragma once
// PNG for screenshots and the build's image generator: an encoder (8-bit RGBA, no filtering,
// deflated by zlib), and a header reader that gives an image's size without decoding it.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // width * height * 4 bytes, rows top to bottom, R G B A
};

// The PNG file's bytes; an empty string for an empty or inconsistent image.
std::string encodePng(const RgbaImage& image);

// Encodes and writes through eng::files::writeAtomic; false (logged) when it cannot.
bool writePng(const std::filesystem::path& file, const RgbaImage& image);

struct ImageSize {
    int width = 0;
    int height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    bool operator==(const ImageSize&) const = default;
};

// The size in a PNG file's header: the signature and a whole IHDR chunk with valid fields and
// checksum. std::nullopt, with the reason in `why`, for anything else.
std::optional<ImageSize> readPngSize(std::string_view bytes, std::string* why = nullptr);

} // namespace eng
