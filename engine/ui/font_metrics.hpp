#pragma once
// How wide a character is and how tall a line is, at a font size in canvas units.
// The SDL backend measures with the real font; FixedFontMetrics is the deterministic rule the
// headless backend and the tests use.
namespace eng {

class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    // Horizontal advance of one code point.
    virtual float advance(char32_t cp, float fontSize) const = 0;
    // Distance between the tops of two successive lines.
    virtual float lineHeight(float fontSize) const = 0;
};

// A wide character (East Asian wide or fullwidth) is one em (= fontSize), any other printable
// character half an em, control characters and combining marks nothing; a line is 1.2 em.
class FixedFontMetrics : public FontMetrics {
public:
    float advance(char32_t cp, float fontSize) const override;
    float lineHeight(float fontSize) const override { return fontSize * 1.2f; }
};

} // namespace eng
