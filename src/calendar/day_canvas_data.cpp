/*
 * Holds the limits and the wording of a single slot, chosen by the slot's State and not by its
 * position in a date. IsDayMax drives the carry in DayCalendar::Advance, and DrawText supplies the
 * pieces from which the strip and save slot texts are put together.
 */
#include "calendar/day_canvas_data.hpp"

#include "engine/base/log.hpp"
#include "engine/base/utf8.hpp"

#include <cmath>
#include <cstdio>

namespace {

// Limits are applied before the cast, since converting a double outside the int range is
// undefined. The result is 0..255, two hex digits at most.
int channelByte(float value) {
    const double scaled = static_cast<double>(value) * 255.0;
    if (!(scaled > 0.0)) return 0; // also NaN
    if (scaled >= 255.0) return 255;
    // The default rounding mode rounds halves to even (127.5 -> 128, 0.5 -> 0).
    return static_cast<int>(std::nearbyint(scaled));
}

} // namespace

// Month 10 gives true and can grow to 11; month 11 gives false, so Advance resets it and carries
// into the year. An unknown State also gives true, which makes Advance stop at that slot.
bool DayCanvasData::IsDayMax(const DayData& d) const {
    switch (d.State) {
    case DayData::Time:
        return d.Num < DayData::TimeTwoStateNum - 1;
    case DayData::DayOfWeek:
        return d.Num < DayData::WeekStateNum - 1;
    case DayData::Weekly:
        return d.Num < DayData::WeeklyStateNum - 1;
    case DayData::Month:
        return d.Num < DayData::MonthStateNum - 1;
    case DayData::Year:
        return true;
    default:
        eng::Log::error("DayCanvasData.IsDayMax()にて\n本来通らない処理まで通った件について");
        return true;
    }
}

std::string DayCanvasData::DrawText(const DayData& d) const {
    switch (d.State) {
    case DayData::Time: {
        // An out-of-range value prints as its number, as an unnamed enumeration value would.
        const std::string name = d.Num == DayData::AM   ? "AM"
                                 : d.Num == DayData::PM ? "PM"
                                                        : std::to_string(d.Num);
        const float n = static_cast<float>(d.Num);
        // Morning (0) gives FF8000 and afternoon (1) gives 0080FF. Channels pushed outside 0..1 by
        // other values are limited in channelByte.
        return ColorText(name, eng::Color{1.0f - n, 0.5f, n});
    }
    case DayData::DayOfWeek:
        // Today and the rest of the week; a value off the week shows nothing.
        if (d.Num < 0) return {};
        return eng::utf8::substr(DayOfWeekText, static_cast<std::size_t>(d.Num));
    case DayData::Weekly:
        // Stored values count from 0 and the text from 1. Widening before the addition keeps
        // INT_MAX from overflowing.
        return "第" + std::to_string(static_cast<long long>(d.Num) + 1) + "週";
    case DayData::Month:
        return std::to_string(static_cast<long long>(d.Num) + 1) + "月";
    case DayData::Year:
        return std::to_string(static_cast<long long>(d.Num) + 1) + "年目";
    default:
        return "null";
    }
}

std::string DayCanvasData::ColorText(std::string_view text, const eng::Color& color) {
    // Six hex digits and the terminating zero need seven bytes.
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02X%02X%02X", channelByte(color.r), channelByte(color.g),
                  channelByte(color.b));
    std::string out = "<color=#";
    out += hex;
    out += '>';
    out += text;
    out += "</color>";
    return out;
}
