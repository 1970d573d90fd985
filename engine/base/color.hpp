#pragma once
// Colours as four floats 0..1 (alpha last).
#include <optional>
#include <string>
#include <string_view>

namespace eng {

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    bool operator==(const Color&) const = default;
    Color withAlpha(float alpha) const { return {r, g, b, alpha}; }

    // "#RRGGBB" or "#RRGGBBAA" (the '#' is optional); std::nullopt for anything else.
    static std::optional<Color> fromHex(std::string_view hex);
    // "#RRGGBBAA", upper case.
    std::string toHex() const;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

} // namespace eng
