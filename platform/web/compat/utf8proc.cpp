/*
 * Answers both queries by binary search in a sorted table of runs. Code points outside 0 to
 * 0x10FFFF get a fixed answer before any search.
 */
#include <utf8proc.h>

#include "platform/web/compat/unicode_tables.hpp"

#include <algorithm>

namespace {

// The value of the run that holds `cp`.
std::int32_t lookUp(const kigyo_web::UnicodeTable& table, utf8proc_int32_t cp) {
    const auto* end = table.runs + table.count;
    // Finds the first run starting after cp, so the one before it holds cp: with runs at 0, 65 and
    // 91, cp 70 stops at 91 and takes 65's value.
    const auto* after = std::upper_bound(
        table.runs, end, cp, [](utf8proc_int32_t c, const kigyo_web::UnicodeRun& r) { return c < r.first; });
    return (after - 1)->value;
}

} // namespace

utf8proc_category_t utf8proc_category(utf8proc_int32_t codepoint) {
    if (codepoint < 0 || codepoint > 0x10FFFF) return UTF8PROC_CATEGORY_CN;
    return utf8proc_category_t(lookUp(kigyo_web::kCategories, codepoint));
}

int utf8proc_charwidth(utf8proc_int32_t codepoint) {
    if (codepoint < 0 || codepoint > 0x10FFFF) return 1;
    return lookUp(kigyo_web::kWidths, codepoint);
}
