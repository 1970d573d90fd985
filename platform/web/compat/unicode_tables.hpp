#pragma once
// Runs of code points that share a value, sorted by their first code point; the first run
// starts at 0. Written by tools/web/unicode_tables.cpp.
#include <cstddef>
#include <cstdint>

namespace kigyo_web {

struct UnicodeRun {
    std::int32_t first;
    std::int32_t value;
};

struct UnicodeTable {
    const UnicodeRun* runs;
    std::size_t count;
};

extern const UnicodeTable kCategories;
extern const UnicodeTable kWidths;

} // namespace kigyo_web
