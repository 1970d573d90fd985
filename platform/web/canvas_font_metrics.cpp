/*
 * Asks the page for character widths and the line height at one reference size, keeps the answers,
 * and scales them to the font size wanted, so a character crosses into JavaScript once per object.
 */
#include "platform/web/canvas_font_metrics.hpp"

#include "engine/base/utf8.hpp"

#include <emscripten.h>

namespace eng::web {

namespace {

constexpr float kReferenceSize = 100;

} // namespace

// clang-format off
EM_JS(float, kigyo_measure_advance, (const char* utf8, float size), {
    return Module.kigyoPage.advance(UTF8ToString(utf8), size);
});
EM_JS(float, kigyo_measure_line_height, (float size), {
    return Module.kigyoPage.lineHeight(size);
});
// clang-format on

float CanvasFontMetrics::advance(char32_t cp, float fontSize) const {
    // Controls and combining marks take no room, as in the other backends' rule.
    if (cp < 0x20 || cp == 0x7F) return 0;
    auto it = advances_.find(cp);
    if (it == advances_.end()) {
        const std::string text = utf8::encode(cp);
        it = advances_.emplace(cp, kigyo_measure_advance(text.c_str(), kReferenceSize)).first;
    }
    // A width of 60 at the reference size of 100 gives 14.4 at font size 24.
    return it->second * fontSize / kReferenceSize;
}

float CanvasFontMetrics::lineHeight(float fontSize) const {
    if (lineHeight_ <= 0) lineHeight_ = kigyo_measure_line_height(kReferenceSize);
    return lineHeight_ * fontSize / kReferenceSize;
}

} // namespace eng::web
