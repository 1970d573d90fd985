#pragma once
// The calendar's rules: which slot may still grow, and how each slot reads on the strip.
#include "calendar/day_data.hpp"
#include "engine/base/color.hpp"

#include <string>
#include <string_view>

class DayCanvasData {
public:
    // Monday to Friday, one character each.
    static constexpr const char* DayOfWeekText = "月火水木金";

    // Despite its name: true when the slot is NOT at its maximum, so it can grow by one
    // without carrying into the next slot.
    bool IsDayMax(const DayData& d) const;
    // The text of one slot ("AM" in colour, "水木金", "第2週", "4月", "1年目"; "null" for no slot).
    std::string DrawText(const DayData& d) const;
    // "<color=#RRGGBB>text</color>"; channels are rounded half to even.
    static std::string ColorText(std::string_view text, const eng::Color& color);
};
