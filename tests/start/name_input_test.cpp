// The name entry after the title: which characters a name may hold, the confirmation, and the
// tutorial question that only a reset game asks.
#include "characters/player_manager.hpp"
#include "engine/base/utf8.hpp"
#include "engine/core/object.hpp"
#include "engine/io/prefs.hpp"
#include "engine/ui/input.hpp"
#include "engine/ui/widgets/button.hpp"
#include "engine/ui/widgets/input_field.hpp"
#include "engine/ui/widgets/text.hpp"
#include "start/name_input_modal_controller.hpp"
#include "start/name_restrictions.hpp"
#include "support/driven_game.hpp"

#include <string>
#include <vector>

namespace {

// Two entry points must agree on one rule: IsDisplayable answers yes or no, while ValidateInput
// returns the character itself when it is shown and the null character when it is refused.
TEST(NameRestrictions, DisplayableCharacters) {
    struct Case {
        char32_t c;
        bool shown;
    };
    const std::vector<Case> cases{
        {U'K', true},
        {U'井', true},
        {U'<', true},
        {U'\u3000', true}, // ideographic space
        {U' ', false},
        {U'\u0301', false},        // combining acute (Mn)
        {U'\u0903', false},        // Devanagari visarga (Mc)
        {U'\u20DD', false},        // enclosing circle (Me)
        {U'\uFF0F', true},         // fullwidth solidus
        {char32_t(0xD800), false}, // a lone surrogate (Cs)
        {U'\x1B', false},          // ESC: a typed escape sequence must not reach a terminal (Cc)
        {U'\t', false},
        {U'\x7F', false},   // DEL
        {U'\u0085', false}, // NEL (C1)
        {U'\u009B', false}, // CSI (C1)
        {U'\u00A0', true},  // no-break space, just past C1
    };
    for (const Case& c : cases) {
        // The code point is printed in hexadecimal because several of these characters have no
        // visible glyph; a failure on the combining acute reads 301.
        EXPECT_EQ(NameRestrictions::IsDisplayable(c.c), c.shown) << std::hex << unsigned(c.c);
        EXPECT_EQ(NameRestrictions::ValidateInput("", 0, c.c), c.shown ? c.c : U'\0');
    }
    // Six code points go in and four come out: the ASCII space and the combining acute are
    // dropped, while the ideographic space stays.
    EXPECT_EQ(NameRestrictions::Filter("K 井\u0301\u3000太"), "K井\u3000太");
    // Filtering takes out the ESC and CSI characters but not the printable text behind them, so
    // "[31m" and "0m" remain as plain letters that no longer start an escape sequence.
    EXPECT_EQ(NameRestrictions::Filter("\x1B[31mK井\u009B0m"), "[31mK井0m");
}

// CanConfirm and StoredName read the same field text separately. StoredName wraps refused names
// too, so its result says nothing about whether the name may be confirmed.
TEST(NameInputRules, ConfirmAndStoredForm) {
    struct Case {
        const char* field;
        bool canConfirm;
        const char* stored;
    };
    // ASCII spaces vanish from the stored form, ideographic ones do not, and neither kind is
    // enough to confirm. The mixed case shows both: one U+3000 is left inside the tags, yet the
    // name is refused.
    const std::vector<Case> cases{
        {"", false, "<noparse></noparse>"},
        {"   ", false, "<noparse></noparse>"},
        {"\u3000\u3000", false, "<noparse>\u3000\u3000</noparse>"}, // ideographic spaces only
        {" \u3000 ", false, "<noparse>\u3000</noparse>"},
        {"\u3000K", true, "<noparse>\u3000K</noparse>"},
        {" K 井 ", true, "<noparse>K井</noparse>"},
        {"<b>", true, "<noparse><b></noparse>"},
        {"\U0001F600", true, "<noparse>\U0001F600</noparse>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NameInputModalController::CanConfirm(c.field), c.canConfirm) << '"' << c.field << '"';
        EXPECT_EQ(NameInputModalController::StoredName(c.field), c.stored);
    }
}

using NameInputTest = kigyo::test::DrivenGameTest;

TEST_F(NameInputTest, SuggestionFilteredTypingAndOverlongPaste) {
    run({"idle", "tap スタート", "idle", "expect K井"});
    NameInputModalController* entry = NameInputModalController::Current();
    ASSERT_NE(entry, nullptr);
    eng::InputField* field = entry->inputField;
    ASSERT_NE(field, nullptr);
    // The paste check below compares a length with this limit, so the limit has to be positive. It
    // must also be within reach: three characters are in the field by then and 200 more are typed,
    // 203 at most.
    ASSERT_GT(field->characterLimit(), 0);

    run({"type  の\u0301", "frames 1"});
    EXPECT_EQ(field->text(), "K井の") << "the space and the combining mark are dropped";

    const std::string paste(200, 'x');
    run({"type " + paste, "frames 1"});
    // The limit is in characters, not bytes: K井の alone is three characters but seven bytes in
    // UTF-8, so the string's size() could not be compared with it.
    EXPECT_EQ(eng::utf8::length(field->text()), std::size_t(field->characterLimit()));
    EXPECT_FALSE(entry->errorText->object().activeSelf());

    field->setText("");
    run({"frames 1"});
    EXPECT_FALSE(entry->nextButton->interactable()) << "an empty name cannot be confirmed";
}

// One key has two effects to check: the space opens the question, and it leaves no trace in the
// name that is saved.
TEST_F(NameInputTest, TheSpaceBarPressesTheNextButton) {
    run({"idle", "tap スタート", "idle"});
    eng::Input::typeText(" "); // the driver's `type` trims a line's end
    // There is no tap on 決定 in this script, so the question can appear here only through the typed
    // space.
    run({"frames 1", "idle", "expect K井でよろしいですか？", "tap はい", "frames 5"});
    EXPECT_EQ(PlayerManager::GetInstance()->Mystatus.Mydata.Name, "<noparse>K井</noparse>");
}

TEST_F(NameInputTest, FirstInstallAsksNoTutorialQuestion) {
    run({"idle", "tap スタート", "idle", "tap 決定", "idle", "tap はい", "frames 5"});
    EXPECT_EQ(PlayerManager::GetInstance()->Mystatus.Mydata.Name, "<noparse>K井</noparse>");
    // The absence of the question is tested by a command that must fail.
    EXPECT_TRUE(fails("expect チュートリアルから始めますか？"));
    // The default of -1 tells a stored 0 from a setting that was not written at all.
    EXPECT_EQ(eng::Prefs::getInt("tutorial", -1), 0);
    for (int i = 0; i < 120 && NameInputModalController::Current(); ++i)
        driver.stepFrames(1);
    EXPECT_EQ(NameInputModalController::Current(), nullptr) << "the entry closes on the way to the game";
}

// What a player types, after clearing the offered name with two backspaces: what the field
// keeps, whether 決定 can be pressed, and that the field and the question show it as typed.
struct TypedName {
    // Doubles as the test's name, so it must be unique and made of letters and digits, as
    // googletest requires.
    const char* name;
    const char* typed;
    const char* kept;
    bool confirmable;
};

class TypedNameTest : public NameInputTest, public testing::WithParamInterface<TypedName> {};

TEST_P(TypedNameTest, TheFieldTheButtonAndTheQuestion) {
    const TypedName& c = GetParam();
    run({"idle", "tap スタート", "idle"});
    eng::Input::key(eng::Key::Backspace);
    eng::Input::key(eng::Key::Backspace);
    run({"frames 1"});
    NameInputModalController* entry = NameInputModalController::Current();
    ASSERT_NE(entry, nullptr);
    // Proves that two backspaces emptied the field. With a longer suggestion the rest would mix
    // with the typed text, and this line would show it first.
    EXPECT_FALSE(entry->nextButton->interactable()) << "cleared";
    eng::Input::typeText(c.typed); // as typed, without the driver trimming the line's end
    run({"frames 1"});
    EXPECT_EQ(entry->inputField->text(), c.kept);
    // The closing tag is the hardest case: typed by the player, it must appear as text and not end
    // the markup around the name.
    EXPECT_EQ(entry->inputText->plainText(), c.kept) << "the field shows what is kept, literally";
    EXPECT_EQ(entry->nextButton->interactable(), c.confirmable);
    // A refused name has no question to follow, so the failed tap ends the case.
    if (!c.confirmable) {
        EXPECT_TRUE(fails("tap 決定"));
        return;
    }
    run({"tap 決定", "idle",
         "expect " + NameInputModalController::WithoutSpaces(c.kept) + "でよろしいですか？", "tap はい",
         "frames 5"});
    // The expected value comes from the controller's own function, so this checks that the kept
    // text reaches the player's data; the table in NameInputRules fixes what the function returns.
    EXPECT_EQ(PlayerManager::GetInstance()->Mystatus.Mydata.Name,
              NameInputModalController::StoredName(c.kept));
}

// The last argument names the runs after their case, such as Emoji, instead of by index.
INSTANTIATE_TEST_SUITE_P(
    Names, TypedNameTest,
    testing::Values(TypedName{"Empty", "", "", false}, TypedName{"Spaces", "   ", "", false},
                    TypedName{"IdeographicSpaces", "\u3000\u3000", "\u3000\u3000", false},
                    TypedName{"MixedSpaces", " \u3000 ", "\u3000", false},
                    TypedName{"ControlCharacters", "\x1B[31m赤\x07", "[31m赤", true},
                    TypedName{"BoldTag", "<b>X", "<b>X", true},
                    TypedName{"ClosingNoparse", "</noparse>", "</noparse>", true},
                    TypedName{"Emoji", "K\U0001F600", "K\U0001F600", true}),
    [](const testing::TestParamInfo<TypedName>& info) { return info.param.name; });

TEST_F(NameInputTest, NoGivesBackAFocusedFieldForANewName) {
    run({"idle", "tap スタート", "idle", "tap 決定", "idle", "expect K井でよろしいですか？", "tap いいえ",
         "idle"});
    NameInputModalController* entry = NameInputModalController::Current();
    ASSERT_NE(entry, nullptr);
    // The next script types 太 without tapping the field first, which works only if the focus is
    // back.
    EXPECT_TRUE(entry->inputField->focused());
    EXPECT_TRUE(entry->nextButton->interactable());
    // 太 is added to the K井 still in the field. The second いいえ checks that the name survives
    // another refusal before it is confirmed.
    run({"type 太", "tap 決定", "idle", "expect K井太でよろしいですか？", "tap いいえ", "idle", "tap 決定",
         "idle", "tap はい", "frames 5"});
    EXPECT_EQ(PlayerManager::GetInstance()->Mystatus.Mydata.Name, "<noparse>K井太</noparse>");
}

struct TutorialAnswer {
    const char* name;
    const char* answer;
    int stored;
};

class TutorialQuestionTest : public NameInputTest, public testing::WithParamInterface<TutorialAnswer> {};

TEST_P(TutorialQuestionTest, AfterAResetTheAnswerDecidesTheSetting) {
    const TutorialAnswer& c = GetParam();
    // Must be set before the first frame runs. A setting left over without a player name marks a
    // reset game, where a first install has neither.
    eng::Prefs::setInt("tutorial", 3);
    run({"idle", "tap スタート", "idle", "tap 決定", "idle", "tap はい", "idle",
         "expect チュートリアルから始めますか？", std::string("tap ") + c.answer, "frames 2"});
    // From a start of 3, はい writes 0 and いいえ leaves 3 in place.
    EXPECT_EQ(eng::Prefs::getInt("tutorial", -1), c.stored);
}

INSTANTIATE_TEST_SUITE_P(Answers, TutorialQuestionTest,
                         testing::Values(TutorialAnswer{"Yes", "はい", 0}, TutorialAnswer{"No", "いいえ", 3}),
                         [](const testing::TestParamInfo<TutorialAnswer>& info) { return info.param.name; });

} // namespace
