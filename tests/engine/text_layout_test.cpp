// Rich-text layout with the headless metrics: wide = 1 em, narrow = 1/2 em, line = 1.2 em.
#include "engine/ui/canvas.hpp"
#include "engine/ui/widgets/text.hpp"
#include "engine/ui/widgets/text_layout.hpp"
#include "engine_fixture.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kigyo::test {
namespace {

using ::testing::ElementsAreArray;

std::vector<int> lineStarts(const eng::TextLayout& l) {
    std::vector<int> out;
    for (const auto& line : l.lines)
        out.push_back(line.firstChar);
    return out;
}

// At the default size of 10 a wide character takes 10 units and a narrow one 5, so a width of 30
// holds three wide characters. A width of 0 means no wrapping.
eng::TextLayout lay(std::string_view text, float maxWidth, float size = 10) {
    eng::TextStyle style;
    style.fontSize = size;
    style.maxWidth = maxWidth;
    static eng::FixedFontMetrics metrics;
    return eng::layoutText(text, style, metrics);
}

TEST(TextLayoutTest, LineStartsAreCodePointIndicesInTheSource) {
    struct Case {
        const char* name;
        const char* text;
        float width;
        std::vector<int> starts;
    };
    // Indices count the markup too. In the second case the tags take 15 and 8 characters and "ab"
    // takes 2, so the line feed is at 25 and the next line starts at 26. In the last, the shown
    // "<b>" fills the 15 units, and x follows 9 + 3 + 10 = 22 characters. A mark that overhangs
    // stays on its line beyond the width: "あいう。" keeps four characters in a width of three.
    const std::vector<Case> cases{
        {"line feed", "ab\ncd", 0, {0, 3}},
        {"tags before the break count", "<color=#FF0000>ab</color>\ncd", 0, {0, 26}},
        {"wrapped after a tag", "あ<color=#FF0000>いう</color>えお", 30, {0, 26}},
        {"japanese wraps anywhere", "あいうえおかき", 30, {0, 3, 6}},
        {"no line starts with 。 (it overhangs)", "あいう。えお", 30, {0, 4}},
        {"closing marks overhang together", "あいう」。えお", 30, {0, 5}},
        {"long vowel mark overhangs", "ケーキーケーキ", 30, {0, 4}},
        {"an opening bracket moves down", "あい「うえ", 30, {0, 2}},
        {"latin breaks at spaces", "hello world foo", 40, {0, 6, 12}},
        {"a word longer than the line breaks inside", "abcdefghij", 25, {0, 5}},
        {"trailing line feed gives an empty line", "ab\n", 0, {0, 3}},
        {"empty middle line", "a\n\nb", 0, {0, 2, 3}},
        {"noparse content counts as characters", "<noparse><b></noparse>xy", 15, {0, 22}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THAT(lineStarts(lay(c.text, c.width)), ElementsAreArray(c.starts));
    }
}

TEST(TextLayoutTest, MarkupSetsColourAndSizeOfRuns) {
    auto l = lay("a<color=#FF0000>b<size=20>c</size></color>d", 0);
    // Asserted because the lines below index into the list, which is undefined behaviour if it is
    // empty.
    ASSERT_EQ(l.lineCount(), 1);
    const auto& runs = l.lines[0].runs;
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[1].text, "b");
    EXPECT_EQ(runs[1].color, (eng::Color{1, 0, 0, 1}));
    EXPECT_EQ(runs[2].fontSize, 20);
    EXPECT_FLOAT_EQ(runs[2].x, 10);        // a and b are half an em of 10
    EXPECT_FLOAT_EQ(l.lines[0].width, 25); // 5 + 5 + 10 + 5
    EXPECT_FLOAT_EQ(l.height, 24);         // the line takes the height of its largest size
    // After both closing tags the text is back at the colour it had before the first tag.
    EXPECT_EQ(runs[3].color, l.lines[0].runs[0].color);
}

TEST(TextLayoutTest, NoparseShowsTagsLiterallyAndUnknownTagsAreText) {
    EXPECT_EQ(eng::stripRichText("<noparse><color=#FF0000></noparse>x"), "<color=#FF0000>x");
    // An unknown tag stays as text, while a known closing tag is removed even though nothing
    // opened it.
    EXPECT_EQ(eng::stripRichText("a<b>c</color>d"), "a<b>cd");
    EXPECT_EQ(eng::stripRichText("<color=#12345>x"), "<color=#12345>x") << "five digits is not a tag";
    auto l = lay("<noparse><color=#FF0000></noparse>x", 0);
    // Tags shown literally do not split the text, so they share one run with the x after them.
    EXPECT_EQ(l.lines[0].runs.size(), 1u);
}

TEST(TextLayoutTest, AWrappedLineReportsTheMarkupInEffect) {
    // Two wide characters fit in 20 units, giving あい, うえ and お. The second line starts inside the
    // colour and reports its tag; the third starts after the closing tag and reports none.
    auto l = lay("<color=#FF0000>あいうえ</color>お", 20);
    ASSERT_EQ(l.lineCount(), 3);
    EXPECT_EQ(l.lines[1].activeMarkup, "<color=#FF0000>");
    EXPECT_EQ(l.lines[2].activeMarkup, "");
}

class TextWidgetTest : public EngineTest {};

TEST_F(TextWidgetTest, WrapsAtItsRectangleWidth) {
    eng::Object& canvas = eng::World::create("Canvas");
    canvas.addComponent<eng::Canvas>();
    eng::Object& o = eng::World::create("T", &canvas);
    // At size 20 a width of 100 holds five wide characters, so the twelve below break into 5, 5
    // and 2.
    o.rect().size = {100, 60};
    auto* t = o.addComponent<eng::Text>();
    t->setFontSize(20);
    t->setText("一二三四五六七八九十一二");
    EXPECT_EQ(t->lineCount(), 3);
    EXPECT_FLOAT_EQ(t->height(), 60);
    EXPECT_THAT(lineStarts(t->layout()), ElementsAreArray({0, 5, 10}));
    // The line count is read without stepping a frame, so changing the wrapping has to take effect
    // by the next query.
    t->setWrap(false);
    EXPECT_EQ(t->lineCount(), 1);
}

} // namespace
} // namespace kigyo::test
