// The strategies' tables choose among the shown entries; what no rule covers is pressed at
// random, never an entry that leaves the game.
#include "autoplay/strategy.hpp"

#include <gtest/gtest.h>

#include <set>

namespace {

using autoplay::Chooser;
using autoplay::Facts;
using autoplay::FindStrategy;
using autoplay::Rule;
using autoplay::Screen;
using autoplay::Strategy;
using autoplay::When;

const std::vector<std::string> kTown{"ホーム",     "アクション",   "起業",        "目標（警告・危険 0件）",
                                     "自宅へ行く", "居酒屋へ行く", "麻雀荘へ行く"};

std::string picked(const Strategy& s, const Screen& screen, const Facts& facts) {
    Chooser c(s, 1);
    const auto at = c.Pick(screen, facts);
    return at ? screen.entries[*at] : "(none)";
}

TEST(StrategyTest, EachStrategyGoesWhereItsTableSays) {
    struct Case {
        const char* strategy;
        Facts facts;
        std::vector<std::string> entries;
        const char* expected;
    };
    // The town with the goals read: the count no longer sends the player to them.
    const std::vector<std::string> readTown{"ホーム",     "アクション",   "起業",
                                            "自宅へ行く", "居酒屋へ行く", "麻雀荘へ行く"};
    const Case cases[] = {
        {"employee-bar", {.money = 100000, .warnings = 2, .tired = true}, readTown, "自宅へ行く"},
        {"gambler",
         {.money = 100000, .warnings = 2, .tired = true, .employed = false},
         readTown,
         "自宅へ行く"},
        {"employee-bar", {.money = 100000}, kTown, "居酒屋へ行く"},
        {"employee-bar", {.money = 30000}, kTown, "自宅へ行く"},
        {"employee-bar", {.money = 100000, .warnings = 2}, kTown, "目標（警告・危険 0件）"},
        {"employee-bar", {.money = 100000, .hired = true}, kTown, "起業"},
        {"employee-bar",
         {.money = 100000, .warnings = 2, .tired = true},
         {"休憩する", "勉強する", "閉じる"},
         "休憩する"},
        {"employee-bar", {.money = 100000}, {"休憩する", "勉強する", "閉じる"}, "勉強する"},
        {"gambler", {.money = 100000}, kTown, "アクション"},
        {"gambler", {.money = 100000, .employed = false}, kTown, "麻雀荘へ行く"},
        {"gambler", {.money = 10000, .employed = false}, kTown, "アクション"},
        {"gambler", {.money = 100000, .warnings = 1, .tired = true}, kTown, "目標（警告・危険 0件）"},
        {"part-timer", {.money = 100000}, {"アイテム", "退職", "電話帳"}, "退職"},
        {"part-timer", {.money = 100000}, {"アイテム", "バイト", "電話帳"}, "バイト"},
        {"part-timer", {.money = 100000}, {"ログ", "退職する", "やっぱりやめておく"}, "退職する"},
        {"employee-bar", {.money = 100000, .hired = true}, {"ログ", "起業する", "やめておく"}, "起業する"},
        {"part-timer", {.money = 100000}, {"忙しいバイト", "普通のバイト", "やさしいバイト"}, "忙しいバイト"},
        {"gambler", {.money = 100000}, {"忙しいバイト", "普通のバイト", "やさしいバイト"}, "普通のバイト"},
        // The part-timer works its mornings until a hire's pay and a month are saved, then
        // calls; afternoons are for study; a contact is invited once they like the player
        // more than when they last said no, else taken for a drink.
        {"part-timer", {.money = 250000, .employed = false}, {"アイテム", "バイト", "電話帳"}, "バイト"},
        {"part-timer", {.money = 350000, .employed = false}, {"アイテム", "バイト", "電話帳"}, "電話帳"},
        {"part-timer", {.money = 350000, .employed = false, .afternoon = true}, kTown, "自宅へ行く"},
        {"part-timer", {.money = 350000, .employed = false}, kTown, "アクション"},
        {"part-timer",
         {.money = 350000, .employed = false, .liking = 6, .likingWhenInvited = 5},
         {"社員に誘う", "飲みに誘う"},
         "社員に誘う"},
        {"part-timer",
         {.money = 350000, .employed = false, .liking = 6, .likingWhenInvited = 6},
         {"社員に誘う", "飲みに誘う"},
         "飲みに誘う"},
        {"part-timer",
         {.money = 350000, .employed = false, .liking = 4},
         {"社員に誘う", "飲みに誘う"},
         "飲みに誘う"},
        {"part-timer",
         {.money = 250000, .employed = false, .liking = 9},
         {"社員に誘う", "飲みに誘う"},
         "飲みに誘う"},
        // The student spends its savings on books before anything else, and reads them at home.
        {"student", {.money = 100000}, {"アクション", "自宅へ行く", "売店へ行く"}, "売店へ行く"},
        {"student", {.money = 10000}, {"アクション", "自宅へ行く", "売店へ行く"}, "自宅へ行く"},
        {"student",
         {.money = 100000},
         {"閉じる", "ツカレイエール 5,000円", "技術を学ぶ参考書 12,000円"},
         "技術を学ぶ参考書 12,000円"},
        {"student",
         {.money = 2000},
         {"ログ", "アイテムを使用する", "勉強する", "休憩する"},
         "アイテムを使用する"},
        {"student",
         {.money = 100000, .founded = true},
         {"アクション", "自宅へ行く", "売店へ行く"},
         "アクション"},
        {"mentor", {.money = 10000}, {"I知に話しかける", "I部に話しかける", "自宅へ行く"}, "I部に話しかける"},
        {"employee-bar", {}, {"次へ", "スキップ", "ログ"}, "次へ"},
        // A study subject is a whole label; an employee's row that mentions it is not one.
        {"employee-bar", {}, {"名前:O村 技術力:2 営業力:5", "技術力", "営業力"}, "技術力"},
        {"employee-bar", {.founded = true}, {"ハジメノ会社 10/10人", "T社 1/2人", "やめる"}, "T社 1/2人"},
        {"employee-bar",
         {.founded = true},
         {"ハジメノ会社 2/10人", "T社 0/2人", "やめる"},
         "ハジメノ会社 2/10人"},
    };
    for (const Case& c : cases) {
        const Strategy* s = FindStrategy(c.strategy);
        ASSERT_TRUE(s) << c.strategy;
        EXPECT_EQ(picked(*s, Screen{"", c.entries, false}, c.facts), c.expected)
            << c.strategy << " with money " << c.facts.money << ", warnings " << c.facts.warnings;
    }
    EXPECT_FALSE(FindStrategy("cheater"));
}

// A president looks after the members as the goals ask: the discontented are taken aside on the
// company floor, a member asking to leave is kept while there is room and work, a head count at the limit is
// met by studying Leadership, and nobody is hired while the limit is reached or a member sits idle.
TEST(StrategyTest, APresidentKeepsTheMembersTheGoalsWarnOf) {
    struct Case {
        Facts facts;
        std::string shown;
        std::vector<std::string> entries;
        const char* expected;
    };
    const std::vector<std::string> town{"アクション", "自宅へ行く", "居酒屋へ行く", "会社内へ行く"};
    const std::vector<std::string> floor{"アクション", "R原に話しかける", "S田に話しかける", "階段へ行く"};
    const std::vector<std::string> study{"技術力", "営業力", "統率力", "やめる"};
    const std::vector<std::string> bar{"一緒に働きませんか", "さようなら"};
    const std::vector<std::string> company{"会社情報", "自宅へ行く"};
    const std::vector<std::string> dispatch{"技術", "名前:N塚 派遣先:ハジメノ会社 利益: 270000円",
                                            "派遣する"};
    std::vector<std::string> waiting = dispatch;
    waiting.push_back("名前:U村 派遣先:本社待機 利益: -186000円");
    const Facts president{.money = 2000000, .warnings = 1, .hired = true, .founded = true};
    Facts discontent = president, crowded = president, idle = president;
    discontent.discontent = true;
    crowded.crowded = true;
    idle.idle = true;
    Facts cramped = president, spacious = president;
    cramped.room = autoplay::kRecruitBrings - 1;
    spacious.room = autoplay::kRecruitBrings;
    const Case cases[] = {
        {discontent, "", town, "会社内へ行く"},
        {discontent, "1) R原に話しかける\n4) 階段へ行く", floor, "R原に話しかける"},
        {discontent, "", {"業務の話をする", "雑談をする", "食事に誘う", "用事はない"}, "食事に誘う"},
        {discontent, "", {"業務の話をする", "雑談をする", "用事はない"}, "業務の話をする"},
        {president, "", {"ログ", "辞めてもらう", "引き止める"}, "引き止める"},
        {idle, "", {"ログ", "辞めてもらう", "引き止める"}, "辞めてもらう"},
        {president, "", {"ログ", "払う", "払わない"}, "払う"},
        {president, "", study, "技術力"},
        {crowded, "", study, "統率力"},
        {president, "", bar, "一緒に働きませんか"},
        {crowded, "", bar, "さようなら"},
        {idle, "", bar, "さようなら"},
        {{.money = 100000, .hired = false}, "", bar, "一緒に働きませんか"},
        // The dispatch list shows a few rows: with none waiting among them it is sorted.
        {president, "派遣に出す社員を選択してください\n名前:N塚 派遣先:ハジメノ会社", dispatch, "技術"},
        {president, "派遣に出す社員を選択してください\n名前:U村 派遣先:本社待機", waiting,
         "名前:U村 派遣先:本社待機 利益: -186000円"},
        {president, "", company, "会社情報"},
        {idle, "", company, "自宅へ行く"},
        // The goals say nothing of the limit while the company is small: the room the employee
        // list showed decides, against the most a recruitment brings.
        {cramped, "", company, "自宅へ行く"},
        {cramped, "", study, "統率力"},
        {spacious, "", company, "会社情報"},
        {spacious, "", study, "技術力"},
    };
    const Strategy* s = FindStrategy("employee-bar");
    ASSERT_TRUE(s);
    for (const Case& c : cases)
        EXPECT_EQ(picked(*s, Screen{c.shown, c.entries, false}, c.facts), c.expected)
            << c.entries.front() << " (discontent " << c.facts.discontent << ", crowded " << c.facts.crowded
            << ", idle " << c.facts.idle << ", room " << c.facts.room << ")";
}

// A small company's president sells from the action menu every half-day, unless the members
// need it first: Leadership for a recruitment, or a talk with the discontented. Nor does it
// invite a contact to join while a member sits idle.
TEST(StrategyTest, ASmallCompanySeesToItsMembersBeforeItsSales) {
    const Screen town{"1) 営業\n2) 電話帳\n3) 自宅へ行く\n4) 会社内へ行く",
                      {"営業", "電話帳", "自宅へ行く", "会社内へ行く"},
                      false};
    const Facts president{.money = 100000, .warnings = 1, .employed = false, .hired = true, .founded = true};
    Facts cramped = president, discontent = president;
    cramped.room = 1;
    discontent.discontent = true;
    for (const char* name : {"student", "part-timer"}) {
        const Strategy* s = FindStrategy(name);
        ASSERT_TRUE(s);
        EXPECT_EQ(picked(*s, town, president), "営業") << name;
        EXPECT_EQ(picked(*s, town, cramped), "自宅へ行く") << name;
        EXPECT_EQ(picked(*s, town, discontent), "会社内へ行く") << name;
    }
    const Strategy* s = FindStrategy("part-timer");
    const Screen call{"", {"社員に誘う", "飲みに誘う"}, false};
    Facts willing = president, idle = president;
    willing.money = idle.money = 350000;
    willing.liking = idle.liking = 6;
    idle.idle = true;
    EXPECT_EQ(picked(*s, call, willing), "社員に誘う");
    EXPECT_EQ(picked(*s, call, idle), "飲みに誘う");
}

TEST(StrategyTest, ARuleNeedsItsTextShownAndAnExactLabelWinsOverAPart) {
    const Strategy s{"test", {{"はい", "よろしいですか"}, {"起業"}}};
    EXPECT_EQ(picked(s, Screen{"K井でよろしいですか？", {"いいえ", "はい"}, false}, {}), "はい");
    Chooser c(s, 1);
    const Screen other{"セーブしますか？", {"起業・会社情報", "起業"}, false};
    EXPECT_EQ(other.entries[*c.Pick(other, {})], "起業");
}

TEST(StrategyTest, ThePhoneBookCallsTheMostLikedContact) {
    const Strategy s{"test", {{.press = "名前:", .shown = "相手を", .mostLiked = true}}};
    const Screen book{"電話帳 電話をかける 相手を 選んでください",
                      {"閉じる", "名前:K部 技術力:3 営業力:5 好感度:4",
                       "名前:N塚 技術力:2 営業力:5 好感度:12", "名前:S本 技術力:1 営業力:2 好感度:9"},
                      false};
    EXPECT_EQ(picked(s, book, {}), "名前:N塚 技術力:2 営業力:5 好感度:12");
    EXPECT_EQ(autoplay::LikingIn("名前:S本 技術力:1 営業力:2 好感度:9"), 9);
    EXPECT_FALSE(autoplay::LikingIn("名前:S本 魅  力:3 統率力:2 性格: 営業力重視"));
    EXPECT_EQ(picked(s, Screen{"", book.entries, false}, {}), "閉じる") << "only in the phone book";
}

TEST(StrategyTest, AnEntryThatLedNowhereWaitsForTheNextHalfDay) {
    const Strategy s{"test", {{"起業"}, {"自宅へ行く"}}};
    Chooser c(s, 1);
    const Screen town{"", kTown, false};
    EXPECT_EQ(town.entries[*c.Pick(town, {})], "起業");
    EXPECT_EQ(town.entries[*c.Pick(town, {})], "自宅へ行く") << "refused once, not pressed again";
    c.NewHalfDay();
    EXPECT_EQ(town.entries[*c.Pick(town, {})], "起業");
}

TEST(StrategyTest, ChanceNeverLeavesTheGameAndOnlyTheCarelessSkip) {
    const Screen settings{"",
                          {"データを削除する", "ロードする", "インポート", "エクスポート", "無料チケット",
                           "スキップ", "閉じる"},
                          false};
    const Strategy* careless = FindStrategy("careless");
    const Strategy* reader = FindStrategy("gambler");
    std::set<std::string> carelessPressed, readerPressed;
    Chooser a(*careless, 7), b(*reader, 7);
    for (int i = 0; i < 200; ++i) {
        carelessPressed.insert(settings.entries[*a.Pick(settings, {})]);
        readerPressed.insert(settings.entries[*b.Pick(settings, {})]);
    }
    EXPECT_EQ(carelessPressed, (std::set<std::string>{"スキップ", "閉じる"}));
    EXPECT_EQ(readerPressed, (std::set<std::string>{"閉じる"})) << "the way back, when no rule applies";
    Chooser wanderer(*reader, 7);
    const Screen topics{"", {"時間について", "お金について", "ログ"}, false};
    std::set<std::string> asked;
    for (int i = 0; i < 100; ++i)
        asked.insert(topics.entries[*wanderer.Pick(topics, {})]);
    EXPECT_EQ(asked, (std::set<std::string>{"時間について", "お金について"}))
        << "without one, anything but the log";
    EXPECT_FALSE(a.Pick(Screen{"", {"データを削除する"}, false}, {})) << "no harmless entry, no press";
    EXPECT_FALSE(a.Pick(Screen{}, {}));
}

} // namespace
