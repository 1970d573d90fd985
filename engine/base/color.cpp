/*
 * Converts colours between hex text and floats. Both directions divide or multiply by 255, so a
 * parsed colour written back gives the same digits, with FF as alpha when the text had none.
 */
#include "engine/base/color.hpp"

#include <cmath>
#include <cstdio>

namespace eng {
namespace {
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

std::optional<Color> Color::fromHex(std::string_view hex) {
    if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    float parts[4] = {1, 1, 1, 1};
    for (std::size_t k = 0; k < hex.size() / 2; ++k) {
        int hi = hexDigit(hex[2 * k]), lo = hexDigit(hex[2 * k + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // Two digits make one byte: "80" is 8 * 16 + 0 = 128, stored as about 0.502.
        parts[k] = float(hi * 16 + lo) / 255.0f;
    }
    return Color{parts[0], parts[1], parts[2], parts[3]};
}

std::string Color::toHex() const {
    // Clamping first keeps each channel to two digits; fmax also turns a NaN into 0.
    auto byte = [](float v) { return int(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f)); };
    char buf[10];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(r), byte(g), byte(b), byte(a));
    return buf;
}

} // namespace eng
