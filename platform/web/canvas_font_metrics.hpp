#pragma once
// Measures with the browser's own text machinery and the page's Japanese font. A character is
// measured once at a reference size and scaled (canvas text advances scale linearly).
#include "engine/ui/font_metrics.hpp"

#include <unordered_map>

namespace eng::web {

class CanvasFontMetrics : public FontMetrics {
public:
    float advance(char32_t cp, float fontSize) const override;
    float lineHeight(float fontSize) const override;

private:
    mutable std::unordered_map<char32_t, float> advances_; // at the reference size
    mutable float lineHeight_ = 0;                         // at the reference size; 0: not yet asked
};

} // namespace eng::web
