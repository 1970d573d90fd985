// The calendar's rules without its screen: slots, texts, the carry rule, the file and elapsed time.
#include "calendar/day_calendar.hpp"
#include "calendar/day_canvas_data.hpp"
#include "engine/base/log.hpp"
#include "engine/io/files.hpp"
#include "persistence/crypt.hpp"
#include "support/day_dates.hpp"
#include "support/game_test.hpp"

#include <climits>
#include <gtest/gtest.h>

namespace kigyo::test {
namespace {

// Time, day of week, week, month, year as the player counts them (all from 0).
constexpr auto date = dayDate;

class DayCalendarTest : public GameTest {
protected:
    DayCanvasData data;
};

// The answer is true while the slot is below its last value: 1 for the time, 4 for the weekday, 3
// for the week, 11 for the month, counted from 0. The year has no last value here, so even INT_MAX
// answers true.
TEST_F(DayCalendarTest, IsDayMaxTellsWhetherASlotCanStillGrow) {
    const struct {
        DayData slot;
        bool grows;
    } cases[] = {
        {{0, DayData::Time}, true},       {{1, DayData::Time}, false},   {{3, DayData::DayOfWeek}, true},
        {{4, DayData::DayOfWeek}, false}, {{2, DayData::Weekly}, true},  {{3, DayData::Weekly}, false},
        {{10, DayData::Month}, true},     {{11, DayData::Month}, false}, {{0, DayData::Year}, true},
        {{INT_MAX, DayData::Year}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(data.IsDayMax(c.slot), c.grows) << "State " << c.slot.State << " Num " << c.slot.Num;
    EXPECT_TRUE(eng::Log::entries().empty());

    // A kind outside the five is logged as an error and still answered with true. The log is
    // emptied on each pass, so the single entry belongs to this state.
    for (int state : {-1, 5, 99}) {
        eng::Log::clear();
        EXPECT_TRUE(data.IsDayMax({0, state}));
        ASSERT_EQ(eng::Log::entries().size(), 1u);
        EXPECT_EQ(eng::Log::entries()[0].level, eng::LogLevel::Error);
        EXPECT_EQ(eng::Log::entries()[0].text,
                  "DayCanvasData.IsDayMax()にて\n本来通らない処理まで通った件について");
    }
}

// The weekday slot draws the days left in the week, today first: Num 2 gives 水木金, and a Num past
// Friday gives an empty text. Week, month and year print Num + 1, which for a year of INT_MAX
// needs a type wider than int.
TEST_F(DayCalendarTest, DrawTextOfEachSlot) {
    const struct {
        DayData slot;
        const char* text;
    } cases[] = {
        {{0, DayData::Time}, "<color=#FF8000>AM</color>"},
        {{1, DayData::Time}, "<color=#0080FF>PM</color>"},
        {{0, DayData::DayOfWeek}, "月火水木金"},
        {{2, DayData::DayOfWeek}, "水木金"},
        {{4, DayData::DayOfWeek}, "金"},
        {{9, DayData::DayOfWeek}, ""},
        {{0, DayData::Weekly}, "第1週"},
        {{3, DayData::Weekly}, "第4週"},
        {{3, DayData::Month}, "4月"},
        {{11, DayData::Month}, "12月"},
        {{0, DayData::Year}, "1年目"},
        {{INT_MAX, DayData::Year}, "2147483648年目"},
        {{0, 7}, "null"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(data.DrawText(c.slot), c.text) << "State " << c.slot.State << " Num " << c.slot.Num;
}

// Each channel is clamped to 0..1, scaled by 255, rounded and written as two hex digits: 0.2 gives
// 51, which is 33 in hex, while -1 and 2 give 00 and FF.
TEST_F(DayCalendarTest, ColorTextRoundsAndClampsEachChannel) {
    const struct {
        eng::Color color;
        const char* hex;
    } cases[] = {
        {{1, 0.5f, 0}, "FF8000"}, // 127.5 rounds to the even 128
        {{0, 0, 0}, "000000"},     {{1, 1, 1}, "FFFFFF"},
        {{-1, 2, 0.2f}, "00FF33"}, {{1.0f / 255, 0.4f / 255, 0.6f / 255}, "010001"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DayCanvasData::ColorText("T", c.color), std::string("<color=#") + c.hex + ">T</color>");
}

// Advance adds one to the first slot that can still grow and stops there; a slot that cannot goes
// back to 0 and passes the carry on. A year at INT_MAX stays put while the slots below it wrap,
// since one more would overflow.
TEST_F(DayCalendarTest, CarryRuleSteps) {
    const struct {
        const char* name;
        DayDate from, to;
    } cases[] = {
        {"morning to afternoon", date(0, 0, 0, 0, 0), date(1, 0, 0, 0, 0)},
        {"afternoon to next morning", date(1, 0, 0, 0, 0), date(0, 1, 0, 0, 0)},
        {"Friday to next week", date(1, 4, 0, 0, 0), date(0, 0, 1, 0, 0)},
        {"week 4 to next month", date(1, 4, 3, 0, 0), date(0, 0, 0, 1, 0)},
        {"December to next year", date(1, 4, 3, 11, 6), date(0, 0, 0, 0, 7)},
        {"mid-week keeps the rest", date(0, 2, 1, 5, 2), date(1, 2, 1, 5, 2)},
        {"out-of-range slot carries", date(5, 0, 0, 0, 0), date(0, 1, 0, 0, 0)},
        {"last year stays", date(1, 4, 3, 11, INT_MAX), date(0, 0, 0, 0, INT_MAX)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DayDate d = c.from;
        DayCalendar::Advance(d, data);
        EXPECT_EQ(d, c.to);
    }
    // The year then reads one more than its slot.
    DayDate d = date(1, 4, 3, 11, 4);
    DayCalendar::Advance(d, data);
    EXPECT_EQ(data.DrawText(d[DayData::Year]), "6年目");
}

// A year is 12 months of 4 weeks of 5 days of 2 halves, so 480 steps. Starting from a morning,
// step / 2 is the number of days passed and step % 2 the time slot: step 3 is the second day's
// afternoon, one day on.
TEST_F(DayCalendarTest, AYearIs480HalfDaysAndEveryDateIsVisitedInOrder) {
    DayDate d = DayCalendar::GetDayDataInit();
    for (int step = 1; step <= 3 * 480; ++step) {
        DayCalendar::Advance(d, data);
        ASSERT_EQ(DayCalendar::GetPassageDay(d, DayCalendar::GetDayDataInit()), step / 2) << step;
        ASSERT_EQ(d[DayData::Time].Num, step % 2);
        for (int i = 0; i < DayData::DayDataStateNum; ++i)
            ASSERT_EQ(d[i].State, i);
    }
    EXPECT_EQ(d, date(0, 0, 0, 0, 3));
    EXPECT_TRUE(eng::Log::entries().empty());
}

// This is a Friday afternoon in a date of two slots: both wrap to 0 and the carry is dropped, as
// there is no week slot to take it. An empty date stays empty.
TEST_F(DayCalendarTest, ShortDateAdvancesWithoutReadingPastItsEnd) {
    DayDate shortDate = {{1, DayData::Time}, {4, DayData::DayOfWeek}};
    DayCalendar::Advance(shortDate, data);
    EXPECT_EQ(shortDate, (DayDate{{0, DayData::Time}, {0, DayData::DayOfWeek}}));
    DayDate none;
    DayCalendar::Advance(none, data);
    EXPECT_TRUE(none.empty());
}

// LoadToday gives no date for an absent file or a garbled one, but a readable list that is too
// short comes back as it is. OrInit turns both into the first day, so pass the result through it
// before reading slots by index.
TEST_F(DayCalendarTest, FileRoundTripAndUnreadableFilesGiveNoDate) {
    EXPECT_FALSE(DayCalendar::LoadToday().has_value());
    const DayDate today = date(1, 3, 2, 9, 4);
    ASSERT_TRUE(DayCalendar::SaveToday(today));
    EXPECT_EQ(DayCalendar::LoadToday(), today);

    const auto file = *eng::DataFolder::resolve(DayCalendar::FilePath);
    ASSERT_TRUE(eng::files::writeAtomic(file, "garbage"));
    EXPECT_FALSE(DayCalendar::LoadToday().has_value());
    ASSERT_TRUE(eng::files::writeAtomic(file, Crypt::Encrypt(R"({"DayData":[{"Num":1,"State":0}]})")));
    EXPECT_EQ(DayCalendar::LoadToday(), (DayDate{{1, DayData::Time}})); // read as stored ...
    EXPECT_EQ(DayCalendar::OrInit(DayCalendar::LoadToday()),
              DayCalendar::GetDayDataInit()); // ... then replaced
    EXPECT_EQ(DayCalendar::OrInit(std::nullopt), DayCalendar::GetDayDataInit());
    EXPECT_EQ(DayCalendar::OrInit(today), today);
}

// Loading clamps each Num to its slot's range and sets State from the position in the list, with a
// warning when either had to change. In the second list 2, 5, 4 and 12 are each one too high and
// become 1, 4, 3 and 11, and the year -1 becomes 0.
TEST_F(DayCalendarTest, AStoredDateOutsideTheCalendarIsBroughtWithinItWithAWarning) {
    const struct {
        const char* slots; // the file's DayData list
        DayDate read;
    } cases[] = {
        {R"([{"Num":-5,"State":0},{"Num":99,"State":1},{"Num":-2147483648,"State":2},)"
         R"({"Num":2147483647,"State":3},{"Num":2147483647,"State":4}])",
         date(0, 4, 0, 11, DayYearMax)},
        {R"([{"Num":2,"State":0},{"Num":5,"State":1},{"Num":4,"State":2},{"Num":12,"State":3},{"Num":-1,"State":4}])",
         date(1, 4, 3, 11, 0)},
        // Slots in the wrong order take their place's kind.
        {R"([{"Num":0,"State":4},{"Num":1,"State":3},{"Num":2,"State":2},{"Num":3,"State":1},{"Num":1,"State":0}])",
         date(0, 1, 2, 3, 1)},
    };
    const auto file = *eng::DataFolder::resolve(DayCalendar::FilePath);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slots);
        eng::Log::clear();
        ASSERT_TRUE(
            eng::files::writeAtomic(file, Crypt::Encrypt(std::string(R"({"DayData":)") + c.slots + "}")));
        EXPECT_EQ(DayCalendar::LoadToday(), c.read);
        EXPECT_TRUE(eng::Log::contains("outside the calendar", eng::LogLevel::Warning));
        // The year is cut to DayYearMax, which is below INT_MAX; a stored 2147483647 left as it
        // was would be shown as 2147483648年目.
        EXPECT_EQ(DayCalendar::GetDataDay(c.read, data).find("2147483648"), std::string::npos);
    }
    // A date within the calendar, the last year included, is read as stored and says nothing.
    eng::Log::clear();
    for (const DayDate& d : {date(1, 4, 3, 11, DayYearMax), date(0, 0, 0, 0, 0)}) {
        ASSERT_TRUE(DayCalendar::SaveToday(d));
        EXPECT_EQ(DayCalendar::LoadToday(), d);
    }
    EXPECT_FALSE(eng::Log::contains("outside the calendar"));
}

// Each unit is a difference of running totals, not a count of full periods: months are year * 12 +
// month, weeks are months * 4 + week, days are weeks * 5 + weekday. From a year's last day to the
// next year's first, days give 240 - 239 = 1, yet year, month and week each show 1 too.
TEST_F(DayCalendarTest, ElapsedTimeIgnoresTheTimeOfDay) {
    const struct {
        const char* name;
        DayDate then, now;
        int years, months, weeks, days;
    } cases[] = {
        {"same day, morning to afternoon", date(0, 2, 1, 3, 0), date(1, 2, 1, 3, 0), 0, 0, 0, 0},
        {"same day, afternoon to morning", date(1, 2, 1, 3, 0), date(0, 2, 1, 3, 0), 0, 0, 0, 0},
        {"Friday to next Monday", date(1, 4, 0, 0, 0), date(0, 0, 1, 0, 0), 0, 0, 1, 1},
        {"last day of a year to the first of the next", date(1, 4, 3, 11, 0), date(0, 0, 0, 0, 1), 1, 1, 1,
         1},
        {"a whole year", date(0, 1, 2, 3, 2), date(0, 1, 2, 3, 3), 1, 12, 48, 240},
        {"backwards", date(0, 0, 1, 0, 0), date(0, 0, 0, 0, 0), 0, 0, -1, -5},
        {"month earlier in a later year", date(0, 0, 0, 10, 0), date(0, 0, 0, 1, 1), 1, 3, 12, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DayCalendar::GetPassageYear(c.now, c.then), c.years);
        EXPECT_EQ(DayCalendar::GetPassageMonth(c.now, c.then), c.months);
        EXPECT_EQ(DayCalendar::GetPassageWeekly(c.now, c.then), c.weeks);
        EXPECT_EQ(DayCalendar::GetPassageDay(c.now, c.then), c.days);
    }
    // Extreme stamps saturate instead of overflowing; a missing stamp counts from the start.
    EXPECT_EQ(DayCalendar::GetPassageDay(date(0, 0, 0, 0, INT_MAX), date(0, 0, 0, 0, INT_MIN)), INT_MAX);
    EXPECT_EQ(DayCalendar::GetPassageDay(date(0, 1, 0, 0, 0), DayDate{}), 1);
}

// An empty date, or one holding a year slot alone, gives an empty text. The weekday here is the
// single day's name, not the strip's run of remaining days.
TEST_F(DayCalendarTest, SaveSlotDateText) {
    EXPECT_EQ(DayCalendar::GetDataDay(date(0, 2, 1, 3, 0), data),
              "1年目 4月 第2週目 \n水曜日 <color=#FF8000>AM</color>");
    EXPECT_EQ(DayCalendar::GetDataDay(date(1, 4, 3, 11, 9), data),
              "10年目 12月 第4週目 \n金曜日 <color=#0080FF>PM</color>");
    EXPECT_EQ(DayCalendar::GetDataDay(DayDate{}, data), "");
    EXPECT_EQ(DayCalendar::GetDataDay(DayDate{{0, DayData::Year}}, data), "");
}

// The strip's weekday text is today in red followed by the days still to come, so on Friday only
// the red part is left.
TEST_F(DayCalendarTest, StripTextsMarkTodayInRed) {
    const auto texts = DayCalendar::StripTexts(date(1, 2, 1, 3, 0), data);
    EXPECT_EQ(texts[DayData::Time], "<color=#0080FF>PM</color>");
    EXPECT_EQ(texts[DayData::DayOfWeek], "<color=#FF0000>水</color>木金");
    EXPECT_EQ(texts[DayData::Weekly], "第2週");
    EXPECT_EQ(texts[DayData::Month], "4月");
    EXPECT_EQ(texts[DayData::Year], "1年目");
    EXPECT_EQ(DayCalendar::StripTexts(date(0, 4, 0, 0, 0), data)[DayData::DayOfWeek],
              "<color=#FF0000>金</color>");

    // The debt text keeps its minus sign, is wholly red and ends with a line break; the money text
    // is plain.
    EXPECT_EQ(DayCalendar::MoneyText(1234567), "所持金：1,234,567円");
    EXPECT_EQ(DayCalendar::DebtText(-1234567), "<color=#FF0000>借金：-1,234,567円</color>\n");
}

} // namespace
} // namespace kigyo::test
