// Small engine types: the ordered table, UTF-8 helpers, colours.
#include "engine/base/action.hpp"
#include "engine/base/color.hpp"
#include "engine/base/ordered_map.hpp"
#include "engine/base/utf8.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;

TEST(OrderedMapTest, KeepsInsertionOrderAndUniqueKeys) {
    eng::OrderedMap<std::string, eng::Action> m;
    std::string ran;
    EXPECT_TRUE(m.insert("はい", [&] { ran += "yes"; }));
    EXPECT_TRUE(m.insert("いいえ", [&] { ran += "no"; }));
    EXPECT_TRUE(m.insert("保留", [&] { ran += "later"; }));
    // The refused insert must leave the first action in place: running the entry below appends
    // "yes", not "dup".
    EXPECT_FALSE(m.insert("はい", [&] { ran += "dup"; })) << "a second entry for a key is refused";
    EXPECT_THAT(m.keys(), ElementsAre("はい", "いいえ", "保留"));
    m.at("はい")();
    EXPECT_EQ(ran, "yes");
    // Setting an existing key swaps its action but keeps its position, so いいえ still comes before
    // 保留 once はい is erased.
    m.set("いいえ", [&] { ran += "NO"; });
    EXPECT_TRUE(m.erase("はい"));
    EXPECT_THAT(m.keys(), ElementsAre("いいえ", "保留"));
    m.at("いいえ")();
    EXPECT_EQ(ran, "yesNO");
    EXPECT_EQ(m.find("はい"), nullptr);
    EXPECT_THROW(m.at("はい"), std::out_of_range);
}

TEST(Utf8Test, CountsAndCutsCodePoints) {
    // One, three, three and four bytes: 11 bytes, but four code points.
    EXPECT_EQ(eng::utf8::length("K井あ😀"), 4u);
    EXPECT_EQ(eng::utf8::substr("K井あ😀", 1, 2), "井あ");
    EXPECT_EQ(eng::utf8::substr("K井", 5), "");
    // The literal is split because a hex escape takes every hex digit after it, and "b" is one.
    EXPECT_EQ(eng::utf8::decode("a\xFF"
                                "b"),
              (std::u32string{U'a', 0xFFFD, U'b'}))
        << "a bad byte is one character";
    // E3 opens a three-byte sequence; with the third byte absent, each of the two bytes present
    // becomes its own U+FFFD.
    EXPECT_EQ(eng::utf8::decode("\xE3\x81"), (std::u32string{0xFFFD, 0xFFFD})) << "truncated sequence";
    EXPECT_EQ(eng::utf8::encode(U"円😀"), "円😀");
    EXPECT_TRUE(eng::utf8::isWide(U'あ'));
    EXPECT_TRUE(eng::utf8::isWide(U'Ａ'));
    EXPECT_FALSE(eng::utf8::isWide(U'A'));
    EXPECT_FALSE(eng::utf8::isWide(U'ｱ')) << "halfwidth katakana is narrow";
}

TEST(Utf8Test, EscapesControlsAndMendsBadBytesWhereverTheyStand) {
    struct Case {
        std::string text, shown;
    };
    // Tab and newline stay, while ESC, DEL and the two-byte U+0085 turn into visible escapes. A
    // U+FFFD already in the text passes unchanged. ED A0 80 would encode the surrogate U+D800,
    // which UTF-8 forbids, so its three bytes give three replacements.
    for (const Case& c :
         {Case{"", ""}, Case{"社員\tK井\n😀", "社員\tK井\n😀"}, Case{"a\x1b[2Jb", "a\\u001B[2Jb"},
          Case{"円\x7f", "円\\u007F"}, Case{"\xc2\x85next", "\\u0085next"}, Case{"あ\xff", "あ\xef\xbf\xbd"},
          Case{"\xef\xbf\xbd kept", "\xef\xbf\xbd kept"},
          Case{"\xed\xa0\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(eng::utf8::escapeControls(c.text), c.shown);
    }
}

TEST(ColorTest, ParsesHexWithAndWithoutAlpha) {
    EXPECT_EQ(eng::Color::fromHex("#FF0000"), (eng::Color{1, 0, 0, 1}));
    EXPECT_EQ(eng::Color::fromHex("00ff0080")->a, 128.0f / 255.0f);
    EXPECT_EQ(eng::Color::fromHex("#FF00"), std::nullopt);
    EXPECT_EQ(eng::Color::fromHex("#GG0000"), std::nullopt);
    // Half of 255 is 127.5, which must round up to 128 (80); truncating would give 7F.
    EXPECT_EQ((eng::Color{1, 0.5f, 0, 1}).toHex(), "#FF8000FF");
}

} // namespace
