/*
 * Derives advances from the code point alone, with no font.
 */
#include "engine/ui/font_metrics.hpp"

#include "engine/base/utf8.hpp"

#include <utf8proc.h>

namespace eng {

float FixedFontMetrics::advance(char32_t cp, float fontSize) const {
    if (cp < 0x20 || cp == 0x7F) return 0;
    if (utf8::isWide(cp)) return fontSize;
    // A combining accent such as U+0301 has width 0.
    if (cp <= 0x10FFFF && utf8proc_charwidth(utf8proc_int32_t(cp)) == 0) return 0;
    return fontSize / 2;
}

} // namespace eng
