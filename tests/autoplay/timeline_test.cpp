// Reading the calendar strip and the milestones off the texts an autoplayer is shown.
#include "autoplay/timeline.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using autoplay::ReadDate;
using autoplay::ReadHeadCount;
using autoplay::ReadMemberLimit;
using autoplay::ReadMoney;
using autoplay::StripDate;
using autoplay::Timeline;

// HalfDays counts from 0 at the first Monday morning of year 1: a year adds 480, a month 40, a
// week 10, a day 2 and the afternoon 1. The later date gives 480 + 440 + 30 + 8 + 1 = 959. Year,
// month and week are kept as printed, from 1, while day counts from 0 for Monday.
TEST(StripDateTest, ReadsTheStripAndCountsHalfDaysInCalendarOrder) {
    const auto first = ReadDate("1年目 1月 第1週 【月】火水木金 AM 所持金：100,000円");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->HalfDays(), 0);
    const auto later = ReadDate("メニュー\n2年目 12月 第4週 【金】 PM 所持金：5円 借金：-300,000円\n");
    ASSERT_TRUE(later);
    EXPECT_EQ(later->year, 2);
    EXPECT_EQ(later->month, 12);
    EXPECT_EQ(later->week, 4);
    EXPECT_EQ(later->day, 4);
    EXPECT_TRUE(later->afternoon);
    EXPECT_EQ(later->HalfDays(), 2 * 480 - 1) << "the last half-day of the second year";
    EXPECT_EQ(later->Text(), "2年目 12月 第4週 金 PM");
    EXPECT_EQ(ReadDate("1年目 1月 第1週 【火】水木金 PM")->HalfDays(), 3);

    // A date needs both the bracketed weekday and the AM or PM; the last two texts each lack one
    // of them.
    for (const char* notADate :
         {"", "所持金：100円", "1年目 1月 第1週 火水木金 PM", "1年目 1月 第1週 【火】"})
        EXPECT_FALSE(ReadDate(notADate)) << notADate;
}

TEST(StripDateTest, ReadsTheMoneyWithItsSeparators) {
    EXPECT_EQ(ReadMoney("PM 所持金：1,234,567円 借金：-5円"), 1234567);
    EXPECT_EQ(ReadMoney("所持金：0円"), 0);
    EXPECT_FALSE(ReadMoney("借金：-5円"));
}

// The first number after the label is the head count and the second the limit, which the count may
// exceed. A company's row has the same shape without the label, so it gives nothing, and a limit
// missing from the label's line is not taken from the next one.
TEST(StripDateTest, ReadsTheHeadCountOfTheEmployeeList) {
    EXPECT_EQ(ReadHeadCount("所持金：0円\n社員人数  :  13 / 2人\n名前:X田"), 13);
    EXPECT_FALSE(ReadHeadCount("ハジメノ会社 1/10人"));
    EXPECT_EQ(ReadMemberLimit("所持金：0円\n社員人数  :  13 / 2人\n名前:X田 1 / 5"), 2);
    EXPECT_FALSE(ReadMemberLimit("社員人数  :  13\nT社 1 / 8人"));
    EXPECT_FALSE(ReadMemberLimit("ハジメノ会社 1 / 10人"));
}

TEST(TimelineTest, NotesEachMilestoneOncePerGameAndEveryEndingByName) {
    Timeline t;
    const StripDate may{1, 5, 2, 1, true};
    t.See("T口: 今日も仕事だ", may);
    EXPECT_TRUE(t.Events().empty());
    t.See("A田が社員になった！", may);
    t.See("B川が社員になった！", may);
    EXPECT_TRUE(t.Hired());
    EXPECT_FALSE(t.Founded());
    // The founding's last page, broken over lines as the terminal prints it.
    t.See(": こうして、K井の会社が\n  誕生した。", StripDate{1, 6, 1, 0, false});
    EXPECT_TRUE(t.Founded());
    t.See(": 郵便受けには、督促状の束が\n  ぎっしりと詰まっていた。", StripDate{2, 1, 1, 0, false});
    // First hire, founding and ending: B川's hire added no event.
    ASSERT_EQ(t.Events().size(), 3u);
    EXPECT_EQ(t.Events()[2].kind, "ending");
    EXPECT_EQ(t.Events()[2].ending, "GAMEOVER_DEBT");
    EXPECT_FALSE(t.Events()[2].clear);

    t.NextGame();
    EXPECT_FALSE(t.Hired()) << "a new game has its own milestones";
    t.See("E谷: これでうちの卓で\n  100勝目だよ。", StripDate{});
    // NextGame resets the milestones but keeps the earlier events, so this ending comes fourth,
    // under game 2.
    ASSERT_EQ(t.Events().size(), 4u);
    EXPECT_EQ(t.Events()[3].game, 2);
    EXPECT_EQ(t.Events()[3].ending, "CLEAR_MAHJONG");
    EXPECT_TRUE(t.Events()[3].clear);

    std::ostringstream printed;
    t.Print(printed);
    EXPECT_NE(printed.str().find("game 1  1年目 5月 第2週 火 PM  first-hire"), std::string::npos)
        << printed.str();
    EXPECT_NE(printed.str().find("CLEAR_MAHJONG (clear)"), std::string::npos);
    const eng::Json j = t.ToJson();
    ASSERT_EQ(j.size(), 4u);
    EXPECT_EQ(j[1]["kind"], "founding");
    EXPECT_EQ(j[2]["ending"], "GAMEOVER_DEBT");
    EXPECT_FALSE(j[0].contains("ending"));
}

// The first text contains 社員になった, as the real hires above do, so that phrase alone must not count
// as one.
TEST(TimelineTest, ARefusalThatMentionsHiringIsNoMilestone) {
    Timeline t;
    // The city hall's talk of employees and the founding refusal are not a hire or an ending.
    t.See("起業の前に社員になった方は、毎週不満が14ずつ溜まり", StripDate{});
    t.See("社員が一人もいないため、起業出来ません。", StripDate{});
    EXPECT_TRUE(t.Events().empty());
}

} // namespace
