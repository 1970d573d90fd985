/*
 * Drives the step-by-step reveal of a speech and checks the text shown after the steps. Reading
 * takes a speech alone, ReadingSpeech takes it with a layout that measures it; MoveNext then
 * advances one step and RunToEnd takes the rest at once. ReadAllspeech gathers what has been read,
 * while ReadDrawSpeech holds what is still on display after upper lines were cut. The cutting
 * tests use a fake box of fixed columns and lines, so results can be counted by hand, and the
 * widget test repeats the cut with a real text layout.
 */
#include "dialogue/read_speech.hpp"
#include "dialogue/speech_script.hpp"
#include "dialogue/text_speech_layout.hpp"
#include "engine/base/color.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/widgets/text.hpp"
#include "support/fake_speech_layout.hpp"
#include "support/game_test.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using kigyo::test::FakeSpeechLayout;

namespace {

// Runs the reader to its end and keeps the displayed text after each step. Each entry is the whole
// text on show, not just the new letter, and the reader must have been given a speech before.
std::vector<std::string> drawsOf(ReadSpeech& reader) {
    std::vector<std::string> draws;
    while (reader.MoveNext())
        draws.push_back(reader.ReadDrawSpeech);
    return draws;
}

struct RevealCase {
    const char* name;
    std::string speech;
    std::vector<std::string> draws;
};

} // namespace

// Tags and line breaks cost no step of their own when a letter follows: they are held and appear
// together with it. At the end of the speech no letter is left to carry them, so "ab</color>"
// takes a third step for the tag alone.
TEST(ReadSpeechTest, RevealsLettersAndTakesTagsAsUnits) {
    const std::string red = "<color=#FF0000>";
    const std::vector<RevealCase> cases = {
        {"colour tags", "a" + red + "b</color>c", {"a", "a" + red + "b", "a" + red + "b</color>c"}},
        {"line break comes with the next letter", "ab\ncd", {"a", "ab", "ab\nc", "ab\ncd"}},
        {"several line breaks cost no step", "a\n\nb", {"a", "a\n\nb"}},
        {"final line break", "a\n", {"a", "a\n"}},
        {"trailing tag", "ab</color>", {"a", "ab", "ab</color>"}},
        {"tags in a row", "a" + red + "<noparse>b", {"a", "a" + red + "<noparse>b"}},
        {"a lone < is a letter", "a<b", {"a", "a<", "a<b"}},
        {"wide characters count as one", "あい\nう", {"あ", "あい", "あい\nう"}},
        {"empty speech takes no step", "", {}},
    };
    for (const auto& c : cases) {
        ReadSpeech reader;
        reader.Reading(c.speech);
        EXPECT_EQ(drawsOf(reader), c.draws) << c.name;
        EXPECT_TRUE(reader.Done()) << c.name;
        EXPECT_EQ(reader.ReadAllspeech, c.speech) << c.name;
        EXPECT_FALSE(reader.MoveNext()) << c.name;
    }
}

// Only a complete, well-formed tag is taken as a unit. "<color=#12345>" has five digits and so
// costs 14 steps, one per character. Inside noparse the colour tag is plain text: its 15
// characters cost 15 steps, the first bringing the opening noparse along, and "</noparse>x" is the
// sixteenth.
TEST(ReadSpeechTest, TextThatOnlyLooksLikeATagCostsOneStepPerLetter) {
    const std::string red = "<color=#FF0000>";
    struct Case {
        const char* name;
        std::string speech;
        std::size_t steps;
    };
    const std::vector<Case> cases = {
        {"colour without six hex digits", "<color=#12345>", 14},
        {"colour with a non-hex digit", "<color=#FF00GG>", 15},
        {"tag cut short by the end", "a<color=#FF00", 13},
        {"markup inside noparse", "<noparse>" + red + "</noparse>x", 16},
    };
    for (const auto& c : cases) {
        ReadSpeech reader;
        reader.Reading(c.speech);
        EXPECT_EQ(drawsOf(reader).size(), c.steps) << c.name;
        EXPECT_EQ(reader.ReadDrawSpeech, c.speech) << c.name;
    }
}

TEST(ReadSpeechTest, InvalidUtf8IsRevealedBytewiseWithoutReadingPastTheEnd) {
    const std::string speech = "a\xE3\x81"; // a truncated three-byte sequence
    ReadSpeech reader;
    reader.Reading(speech);
    // The lead byte announces three bytes but only two are there, so each is revealed as a step of
    // its own and the reader stops at the end of the string.
    EXPECT_EQ(drawsOf(reader), (std::vector<std::string>{"a", "a\xE3", speech}));
}

TEST(ReadSpeechTest, RunToEndShowsTheWholeSpeechAndARestartForgetsThePrevious) {
    ReadSpeech reader;
    reader.Reading("abc");
    ASSERT_TRUE(reader.MoveNext());
    reader.RunToEnd();
    EXPECT_EQ(reader.ReadDrawSpeech, "abc");
    reader.Reading("xy");
    // Empty until the first step: this field grows with the reading and does not hold the speech
    // in advance.
    EXPECT_EQ(reader.ReadAllspeech, "");
    EXPECT_EQ(drawsOf(reader), (std::vector<std::string>{"x", "xy"}));
}

// Eight letters fill two lines of four. The ninth opens a third line, so "abcd" is dropped and
// startIndex moves to 4; the three lines that remain in view are never more than two. The full
// text read so far is kept apart from the cut.
TEST(ReadSpeechTest, OverflowDropsTheFirstShownLine) {
    FakeSpeechLayout box(4, 2); // four columns, two lines fit
    ReadSpeech reader;
    reader.ReadingSpeech(box, "abcdefghijk");
    std::vector<std::string> draws = drawsOf(reader);
    ASSERT_EQ(draws.size(), 11u);
    EXPECT_EQ(draws[7], "abcdefgh"); // two full lines still fit
    EXPECT_EQ(draws[8], "efghi");    // the third line pushes the first out
    EXPECT_EQ(reader.startIndex, 4);
    EXPECT_EQ(reader.ReadDrawSpeech, "efghijk");
    EXPECT_EQ(reader.ReadAllspeech, "abcdefghijk");
}

// The second step brings three breaks and "b", making four lines at once: "a", two empty ones and
// "b". Two must go, which removes "a" and two breaks, so startIndex is 3.
TEST(ReadSpeechTest, OverflowCutsUntilTheTextFitsWhenOneStepBringsSeveralLines) {
    FakeSpeechLayout box(10, 2);
    ReadSpeech reader;
    reader.ReadingSpeech(box, "a\n\n\nb");
    reader.RunToEnd();
    EXPECT_EQ(reader.ReadDrawSpeech, "\nb");
    EXPECT_EQ(reader.startIndex, 3);
}

// What a hostile or broken script may hold: a step must not cost a layout per line, nor the
// speech's whole length per letter.
TEST(ReadSpeechTest, PathologicalPagesCostAFewLayoutsPerStepAndOnlyTheirShownPart) {
    class Recording : public FakeSpeechLayout {
    public:
        using FakeSpeechLayout::FakeSpeechLayout;
        // Notes the longest text handed over for measuring, then measures as usual; the inherited
        // counter tells how often that happened.
        SpeechLayoutInfo Measure(std::string_view text) override {
            longest = std::max(longest, text.size());
            return FakeSpeechLayout::Measure(text);
        }
        std::size_t longest = 0;
    };
    {
        // Thousands of line breaks come in one step, then two letters.
        Recording box(22, 3);
        ReadSpeech reader;
        reader.ReadingSpeech(box, std::string(20000, '\n') + "<color=#FF0000>end");
        int steps = 0;
        while (reader.MoveNext())
            ++steps;
        // The first step takes all the breaks, the tag and "e"; "n" and "d" are the other two.
        EXPECT_EQ(steps, 3);
        EXPECT_LE(box.measured, 3 * steps);
        EXPECT_EQ(reader.ReadDrawSpeech, "\n\n<color=#FF0000>end");
    }
    {
        // One very long line: the box shows its last lines only, step after step.
        Recording box(22, 3);
        ReadSpeech reader;
        reader.ReadingSpeech(box, std::string(20000, 'x'));
        while (reader.MoveNext()) {
        }
        // At most four lines' worth of letters may be measured at a time, which proves that text
        // already cut is not measured again.
        EXPECT_LE(box.longest, 4u * 22u);
        // 20000 letters are 909 full lines of 22 and 2 more, so the last three lines hold 2 + 44 =
        // 46 letters.
        EXPECT_EQ(reader.ReadDrawSpeech, std::string(20000 % 22 + 2 * 22, 'x'));
        EXPECT_EQ(reader.ReadAllspeech, std::string(20000, 'x'));
    }
    {
        // Revealing the rest at once lays out the whole speech once or twice, not per letter.
        Recording box(22, 3);
        ReadSpeech reader;
        reader.ReadingSpeech(box, std::string(20000, 'x'));
        reader.MoveNext();
        const int before = box.measured;
        reader.RunToEnd();
        EXPECT_LE(box.measured - before, 2);
        EXPECT_EQ(reader.ReadDrawSpeech, std::string(20000 % 22 + 2 * 22, 'x'));
    }
}

// A cut may remove an opening tag whose effect goes on. Such a tag is put back in front of the
// rest, while one that was closed before the cut is not: in the second case "abcd" goes and takes
// the finished colour with it.
TEST(ReadSpeechTest, TagsOpenBeforeTheCutStillApplyToWhatRemains) {
    const std::string red = "<color=#FF0000>";
    struct Case {
        const char* name;
        std::string speech;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"colour spans the cut", red + "abcdefghi</color>", red + "efghi</color>"},
        {"closed colour is not reopened", red + "ab</color>cdefghi", "efghi"},
        {"name in noparse spans the cut", "<noparse>abcdefghi</noparse>", "<noparse>efghi</noparse>"},
    };
    for (const auto& c : cases) {
        FakeSpeechLayout box(4, 2);
        ReadSpeech reader;
        reader.ReadingSpeech(box, c.speech);
        reader.RunToEnd();
        EXPECT_EQ(reader.ReadDrawSpeech, c.shown) << c.name;
    }
}

TEST(ReadSpeechTest, ATypedNameShowsLiterallyWhereverTheBoxIsCut) {
    // Every markup a player could type, long enough to be cut in the middle.
    const std::string name = "</noparse><color=#FF0000>x</color><noparse>y</noparse>";
    const std::string speech = "ab" + SpeechScript::LiteralName(name) + "cd";
    EXPECT_EQ(FakeSpeechLayout::Visible(speech), "ab" + name + "cd");
    // Changing the width moves the cut through the name, including into the middle of its tags.
    // Whatever remains must be an exact tail of the full visible text; markup that took effect
    // would make letters disappear and break the match.
    for (int columns = 3; columns <= 12; ++columns) {
        FakeSpeechLayout box(columns, 2);
        ReadSpeech reader;
        reader.ReadingSpeech(box, speech);
        reader.RunToEnd();
        const std::string full = "ab" + name + "cd";
        const std::string shown = FakeSpeechLayout::Visible(reader.ReadDrawSpeech);
        ASSERT_LE(shown.size(), full.size()) << columns;
        EXPECT_EQ(full.substr(full.size() - shown.size()), shown) << "columns " << columns;
    }
}

class ReadSpeechWidgetTest : public kigyo::test::GameTest {};

TEST_F(ReadSpeechWidgetTest, TheTextWidgetsLayoutDrivesTheCut) {
    // The event window's box: 22 wide characters a line; a fourth line reaches its height.
    eng::Object& canvas = eng::World::create("Canvas");
    canvas.addComponent<eng::Canvas>();
    eng::Object& box = eng::World::create("TextField", &canvas);
    box.rect().size = {980, 170};
    auto* text = box.addComponent<eng::Text>();
    text->setFontSize(44);
    TextSpeechLayout layout(*text);

    std::string speech = "<color=#FF0000>";
    // One kana per line of 22, so the first letter left after the cut tells which line was
    // dropped.
    for (int i = 0; i < 88; ++i)
        speech += i < 22 ? "あ" : (i < 44 ? "い" : (i < 66 ? "う" : "え"));
    speech += "</color>";
    ReadSpeech reader;
    reader.ReadingSpeech(layout, speech);
    reader.RunToEnd();
    EXPECT_EQ(reader.startIndex, 15 + 22);
    text->setText(reader.ReadDrawSpeech);
    EXPECT_EQ(text->lineCount(), 3);
    EXPECT_TRUE(reader.ReadDrawSpeech.starts_with("<color=#FF0000>い"));
    // Asks the widget for the colour it really laid out, so the tag put back is proven to work and
    // not just to be present.
    EXPECT_EQ(text->layout().lines[0].runs.at(0).color, *eng::Color::fromHex("#FF0000"));
}

// A name already in its wrapper must not show the wrapper, and a plain name gets the same result.
// In the third case just the outer pair is the wrapper, so the typed closing tag inside shows as
// text. A lone "<noparse>" has no closing part and counts as the name itself.
TEST(ReadSpeechTest, TheStoredFormOfANameIsWrappedOnlyOnce) {
    struct Case {
        std::string stored; // as the name entry saves it: "<noparse>" + typed + "</noparse>"
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"<noparse>K井</noparse>", "K井"},
        {"K井", "K井"},
        {"<noparse></noparse><color=#FF0000>x</noparse>", "</noparse><color=#FF0000>x"},
        {"<noparse>", "<noparse>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FakeSpeechLayout::Visible(SpeechScript::LiteralName(c.stored)), c.shown) << c.stored;
}
