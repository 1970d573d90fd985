/*
 * Treats a date as a mixed-radix number whose lowest digit is the time of day and whose highest is
 * the year. Advance carries through those digits, with DayCanvasData deciding which slot may still
 * grow, while the passage functions turn two dates into a difference in one unit. LoadToday and
 * SaveToday move the date between memory and its file, and the text functions build what the strip
 * and the save slots show. No state is kept here: the caller owns the date and has to save it
 * after advancing.
 */
#include "calendar/day_calendar.hpp"

#include "calendar/day_data_json.hpp"
#include "engine/base/utf8.hpp"
#include "persistence/damaged_files.hpp"
#include "persistence/directory_util.hpp"
#include "persistence/json_util.hpp"
#include "persistence/money_utility.hpp"

#include <algorithm>
#include <climits>

namespace {

// A missing slot reads as 0, so the passage functions accept short dates. The result is long long
// so that the later subtractions and multiplications do not overflow an int.
long long slot(const DayDate& date, int index) {
    return index < static_cast<int>(date.size()) ? date[static_cast<std::size_t>(index)].Num : 0;
}

// Extreme dates can differ by more than an int holds: 10,000,000 years are 2,400,000,000 days,
// which becomes INT_MAX.
int clampInt(long long v) {
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

// Counts year boundaries, not full years: from the last month of year 0 to the first month of year
// 1 is already 1. The result is negative when `d` is later than `now`.
long long passageYear(const DayDate& now, const DayDate& d) {
    return slot(now, DayData::Year) - slot(d, DayData::Year);
}
// Each finer unit builds on the coarser one. From year 0, month 11 to year 1, month 0 this gives 0
// + 1 * 12 - 11 = 1.
long long passageMonth(const DayDate& now, const DayDate& d) {
    return slot(now, DayData::Month) + passageYear(now, d) * DayData::MonthStateNum - slot(d, DayData::Month);
}
long long passageWeekly(const DayDate& now, const DayDate& d) {
    return slot(now, DayData::Weekly) + passageMonth(now, d) * DayData::WeeklyStateNum -
           slot(d, DayData::Weekly);
}
// A week has five days here. From Friday (4) to Monday (0) of the next week this gives 0 + 1 * 5 -
// 4 = 1.
long long passageDay(const DayDate& now, const DayDate& d) {
    return slot(now, DayData::DayOfWeek) + passageWeekly(now, d) * DayData::WeekStateNum -
           slot(d, DayData::DayOfWeek);
}

} // namespace

DayDate DayCalendar::GetDayDataInit() {
    DayDate date(DayData::DayDataStateNum);
    for (int i = 0; i < DayData::DayDataStateNum; ++i)
        date[static_cast<std::size_t>(i)] = DayData{0, i};
    return date;
}

DayDate DayCalendar::OrInit(const std::optional<DayDate>& date) {
    if (!date || date->size() < static_cast<std::size_t>(DayData::DayDataStateNum)) return GetDayDataInit();
    return *date;
}

// A Friday afternoon in the first week, Nums 1, 4, 0, becomes 0, 0, 1: two slots wrap and the week
// grows. IsDayMax looks at State rather than the position, so each State has to match its index.
// The year may always grow, which ends the carry in a full date.
void DayCalendar::Advance(DayDate& date, const DayCanvasData& data) {
    const std::size_t slots = std::min<std::size_t>(date.size(), DayData::DayDataStateNum);
    for (std::size_t i = 0; i < slots; ++i) {
        DayData& d = date[i];
        if (data.IsDayMax(d)) {
            // The year has no upper bound, but an int does: stay on the last year.
            if (d.Num < INT_MAX) ++d.Num;
            return;
        }
        d.Num = 0;
    }
}

std::optional<DayDate> DayCalendar::LoadToday() {
    auto file = DamagedFiles::Load<DayDataJson>(FilePath, DamagedFiles::DatePart);
    if (!file) return std::nullopt;
    // The date is corrected in place before the message is built, so the log shows the values in
    // use. A list with fewer than five slots passes unchanged, and callers still have to check the
    // size.
    if (!KeepDateInRange(file->DayData))
        eng::Log::warning(std::string("the calendar file held a date outside the calendar; read as ") +
                          eng::dumpText(eng::Json(file->DayData)) + ": " + FilePath);
    return std::move(file->DayData);
}

bool DayCalendar::SaveToday(const DayDate& date) {
    if (!DirectoryUtil::CreateDirectory(FilePath)) return false;
    return JsonUtil::CreateJsonFileEncrypt(DayDataJson{date}, FilePath);
}

int DayCalendar::GetPassageYear(const DayDate& now, const DayDate& d) {
    return clampInt(passageYear(now, d));
}
int DayCalendar::GetPassageMonth(const DayDate& now, const DayDate& d) {
    return clampInt(passageMonth(now, d));
}
int DayCalendar::GetPassageWeekly(const DayDate& now, const DayDate& d) {
    return clampInt(passageWeekly(now, d));
}
int DayCalendar::GetPassageDay(const DayDate& now, const DayDate& d) {
    return clampInt(passageDay(now, d));
}

std::string DayCalendar::GetDataDay(const DayDate& date, const DayCanvasData& data) {
    if (date.size() < static_cast<std::size_t>(DayData::DayDataStateNum)) return {};
    std::string text = data.DrawText(date[DayData::Year]);
    text += " ";
    text += data.DrawText(date[DayData::Month]);
    text += " ";
    text += data.DrawText(date[DayData::Weekly]);
    text += "目 ";
    text += "\n";
    // The weekday text runs from today to Friday, so only its first character is kept: "水木金"
    // becomes "水曜日".
    text += eng::utf8::substr(data.DrawText(date[DayData::DayOfWeek]), 0, 1);
    text += "曜日 ";
    text += data.DrawText(date[DayData::Time]);
    return text;
}

std::array<std::string, DayData::DayDataStateNum> DayCalendar::StripTexts(const DayDate& date,
                                                                          const DayCanvasData& data) {
    std::array<std::string, DayData::DayDataStateNum> texts;
    const std::size_t slots = std::min<std::size_t>(date.size(), DayData::DayDataStateNum);
    for (std::size_t i = 0; i < slots; ++i)
        texts[i] = data.DrawText(date[i]);
    std::string& week = texts[DayData::DayOfWeek];
    if (!week.empty()) {
        // The split is a byte position, since one of these characters takes several bytes in
        // UTF-8. "水木金" becomes a red "水" followed by a plain "木金".
        const std::size_t first = eng::utf8::byteOffset(week, 1);
        week = DayCanvasData::ColorText(std::string_view(week).substr(0, first), eng::Color{1, 0, 0, 1}) +
               week.substr(first);
    }
    return texts;
}

std::string DayCalendar::MoneyText(int money) {
    return "所持金：" + MoneyUtility::SplitMoney(money) + "円";
}

std::string DayCalendar::DebtText(int debt) {
    return "<color=#FF0000>借金：" + MoneyUtility::SplitMoney(debt) + "円</color>\n";
}
