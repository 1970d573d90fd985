/*
 * Checks how script text becomes pages, choices and end actions. Lines are read in pairs of
 * speaker and speech until `Event` or `End` stands where a speaker would; the first opens a table
 * of choices, the second a list of commands, and text with neither ends as RunOut. Each test hands
 * its text to the fixture's `parse` together with a context of names, then compares the parsed
 * result. Warnings are looked up in the engine's log, which keeps growing, so the tables that
 * expect a warning from each case clear it before every parse.
 */
#include "dialogue/speech_script.hpp"
#include "engine/base/log.hpp"
#include "support/fake_speech_layout.hpp"
#include "support/game_test.hpp"

#include <string>
#include <vector>

using Kind = EventModalState::END_CHARA_EVENT_STATE;
using ChoiceAction = EventModalState::EVENT_ACTION_STATE;
using Ending = SpeechScript::ENDING_STATE;

namespace {

class SpeechScriptTest : public kigyo::test::GameTest {
protected:
    // In order: the path that warnings name, then the replacements for UserName, CharaName and
    // Personal. Tests that need another name change this member before they call `parse`.
    SpeechScriptContext context{"SpeechText/Test/Script", "K井", "T口", "技術力"};
    SpeechScript parse(const std::string& text) { return SpeechScript::Parse(text, context); }
    // Gives a name the form it has inside display text. Expected strings are built with it, so
    // they hold whatever markup it uses.
    static std::string literal(const std::string& name) { return SpeechScript::LiteralName(name); }
};

} // namespace

TEST_F(SpeechScriptTest, LineEndingsDoNotChangeTheScript) {
    const std::string base = "T口\nおはよう\n\n（静かだ）\nEnd\nUserName,Money,100";
    // The same script without a final line break, with one, and with CRLF throughout.
    for (const std::string& text :
         {base, base + "\n",
          std::string("T口\r\nおはよう\r\n\r\n（静かだ）\r\nEnd\r\nUserName,Money,100\r\n")}) {
        const SpeechScript s = parse(text);
        ASSERT_EQ(s.pages.size(), 2u);
        EXPECT_EQ(s.pages[0].speaker, "T口");
        EXPECT_EQ(s.pages[1].speaker, ""); // an empty speaker line is a page without a name
        EXPECT_EQ(s.pages[1].speech, "（静かだ）");
        EXPECT_EQ(s.pages[1].line, 3);
        EXPECT_EQ(s.ending, Ending::End);
        ASSERT_EQ(s.endActions.size(), 1u);
        EXPECT_EQ(s.endActions[0].line, 6);
    }
    // The log isn't cleared between the three texts, so this one check covers them all.
    EXPECT_FALSE(eng::Log::contains("speech script", eng::LogLevel::Warning));
}

TEST_F(SpeechScriptTest, SubstitutesNamesLineBreaksAndPersonalWhereTheyBelong) {
    // The doubled backslash puts a backslash and an n into the script, which the parser turns into
    // a break inside the speech; the plain \n ends a script line.
    const SpeechScript s = parse("UserNameとCharaName Personal\nUserName、CharaNameはPersonal重視\\nだ");
    ASSERT_EQ(s.pages.size(), 1u);
    // Personal is replaced in the speech only; in the speaker line it stays as written.
    EXPECT_EQ(s.pages[0].speaker, literal("K井") + "と" + literal("T口") + " Personal");
    EXPECT_EQ(s.pages[0].speech, literal("K井") + "、" + literal("T口") + "は技術力重視\nだ");
    EXPECT_EQ(s.ending, Ending::RunOut);
}

TEST_F(SpeechScriptTest, NamesAreNeverReadAsScriptText) {
    struct Case {
        const char* name;
        std::string userName;
        std::string script;
        std::string speech; // visible text of the first page
    };
    // Each name would change the result if it were read again after being put in: the first would
    // be substituted a second time, the second would close the markup around it, and the third
    // would open a choice section instead of naming a speaker.
    const std::vector<Case> cases = {
        {"placeholders in a name", "CharaName Personal\\n", "UserName\nUserName!", "CharaName Personal\\n!"},
        {"markup in a name", "</noparse><color=#FF0000>赤", "a\nUserName", "</noparse><color=#FF0000>赤"},
        {"keyword as a name", "Event", "UserName\nやあ", "やあ"},
    };
    for (const auto& c : cases) {
        context.userName = c.userName;
        const SpeechScript s = parse(c.script);
        ASSERT_EQ(s.pages.size(), 1u) << c.name;
        // Compared as visible text because names in the speech carry markup.
        EXPECT_EQ(kigyo::test::FakeSpeechLayout::Visible(s.pages[0].speech), c.speech) << c.name;
        EXPECT_EQ(s.ending, Ending::RunOut) << c.name;
    }
}

TEST_F(SpeechScriptTest, ChoiceSectionBuildsTheTableInOrder) {
    // The three forms of a choice line: a label with a script path, a label with NoneAction, and a
    // label alone, which becomes NormalEnd.
    const SpeechScript s =
        parse("Y員\nどうしますか\nEvent\n行く,SpeechText/Building/Bar/Bar_yes\nやめる,NoneAction\n考える\n");
    ASSERT_EQ(s.pages.size(), 1u);
    ASSERT_EQ(s.ending, Ending::Choice);
    ASSERT_EQ(s.choices.size(), 3u);
    EXPECT_EQ(s.choices[0].label, "行く");
    EXPECT_EQ(s.choices[0].action, ChoiceAction::Action);
    EXPECT_EQ(s.choices[0].target, "SpeechText/Building/Bar/Bar_yes");
    EXPECT_EQ(s.choices[1].action, ChoiceAction::NoneAction);
    EXPECT_EQ(s.choices[2].label, "考える");
    EXPECT_EQ(s.choices[2].action, ChoiceAction::NormalEnd);
    EXPECT_FALSE(s.SavesPlayer());
}

TEST_F(SpeechScriptTest, EndSectionParsesEveryActionWord) {
    context.charaName = "Yヒサ";
    const SpeechScript s = parse("End\n"
                                 "UserName,StatusUp,liquorpower,2\n"
                                 "CharaName,StatusUp,Favorite,-1\n"
                                 "UserName,Money,-5000\n"
                                 "UserName,Vital,10,-3\n"
                                 "CharaName,Catch\n"
                                 "I部,Release\n"
                                 "UserName,GameOver\n"
                                 "UserName,GameClear\n"
                                 "UserName,Dance,3\n");
    ASSERT_EQ(s.ending, Ending::End);
    ASSERT_EQ(s.endActions.size(), 8u);
    const auto& a = s.endActions;
    EXPECT_EQ(a[0].kind, Kind::StatusUp);
    EXPECT_EQ(a[0].name, "K井"); // field 1 is a name, not display text: no markup
    EXPECT_EQ(a[0].ability, AbilityNumber::LiquorPower);
    EXPECT_EQ(a[0].amount, 2);
    EXPECT_EQ(a[1].name, "Yヒサ");
    EXPECT_EQ(a[1].ability, AbilityNumber::Favorite);
    EXPECT_EQ(a[1].amount, -1);
    EXPECT_EQ(a[2].kind, Kind::Money);
    EXPECT_EQ(a[2].amount, -5000);
    EXPECT_EQ(a[3].kind, Kind::Vital);
    // Vital takes two numbers, the second of which goes to `mental`.
    EXPECT_EQ(a[3].amount, 10);
    EXPECT_EQ(a[3].mental, -3);
    EXPECT_EQ(a[4].kind, Kind::Catch);
    EXPECT_EQ(a[4].name, "Yヒサ");
    EXPECT_EQ(a[5].kind, Kind::Release);
    // A name written out in the script is kept as it is; only the placeholders are replaced.
    EXPECT_EQ(a[5].name, "I部");
    EXPECT_EQ(a[6].kind, Kind::GameOver);
    EXPECT_EQ(a[7].kind, Kind::GameClear);
    EXPECT_TRUE(s.SavesPlayer());
    // The unknown word does nothing but is reported where it stands.
    EXPECT_TRUE(eng::Log::contains("SpeechText/Test/Script line 10", eng::LogLevel::Warning));
}

TEST_F(SpeechScriptTest, FlowWordsStopTheEndSection) {
    struct Case {
        const char* name;
        std::string script;
        std::size_t actions;
        bool noneAction;
        std::string nextEvent;
        bool saves;
    };
    // In the first two cases Money,2 stands after the flow word and is dropped, so one action
    // remains. Neither case saves the player, while an `End` with nothing below it does.
    const std::vector<Case> cases = {
        {"NoneAction keeps what came before and queues no save",
         "End\nUserName,Money,1\nUserName,NoneAction\nUserName,Money,2", 1, true, "", false},
        {"NextEvent names the next script",
         "End\nUserName,Money,1\nUserName,NextEvent,SpeechText/A/B\nUserName,Money,2", 1, false,
         "SpeechText/A/B", false},
        {"an empty end section still saves", "a\nb\nEnd", 0, false, "", true},
    };
    for (const auto& c : cases) {
        const SpeechScript s = parse(c.script);
        EXPECT_EQ(s.ending, Ending::End) << c.name;
        EXPECT_EQ(s.endActions.size(), c.actions) << c.name;
        EXPECT_EQ(s.noneAction, c.noneAction) << c.name;
        EXPECT_EQ(s.nextEvent, c.nextEvent) << c.name;
        EXPECT_EQ(s.SavesPlayer(), c.saves) << c.name;
    }
}

// Fields are split before names are put in. The other way round, the line would read K,井,Money,300
// and 井 would stand where the command word belongs.
TEST_F(SpeechScriptTest, ANameWithCommasStaysOneField) {
    context.userName = "K,井";
    const SpeechScript s = parse("End\nUserName,Money,300");
    ASSERT_EQ(s.endActions.size(), 1u);
    EXPECT_EQ(s.endActions[0].name, "K,井");
    EXPECT_EQ(s.endActions[0].amount, 300);
}

TEST_F(SpeechScriptTest, MalformedScriptsEndAsIfTheLinesRanOutAndSayWhere) {
    struct Case {
        const char* name;
        std::string script;
        std::size_t pages;
        const char* warning; // the path and line the warning names
    };
    const std::vector<Case> cases = {
        {"speaker without speech", "a\nb\nc\n", 1, "line 3"},
        {"empty choice label", "a\nb\nEvent\nはい,X\n,Y", 1, "line 5"},
        {"duplicate choice label", "Event\nはい,X\nはい", 0, "line 3"},
        {"choice section without choices", "a\nb\nEvent\n", 1, "line 3"},
        {"not UTF-8", "a\n\xFF\xFE", 0, "line 0"},
        {"overlong UTF-8", "a\n\xC0\xAF", 0, "line 0"},
    };
    for (const auto& c : cases) {
        eng::Log::clear();
        const SpeechScript s = parse(c.script);
        EXPECT_EQ(s.ending, Ending::RunOut) << c.name;
        // Pages completed before the fault are kept.
        EXPECT_EQ(s.pages.size(), c.pages) << c.name;
        EXPECT_TRUE(s.choices.empty()) << c.name;
        EXPECT_TRUE(s.endActions.empty()) << c.name;
        EXPECT_FALSE(s.SavesPlayer()) << c.name;
        EXPECT_TRUE(
            eng::Log::contains(std::string("SpeechText/Test/Script ") + c.warning, eng::LogLevel::Warning))
            << c.name;
    }
}

// A bad end line is skipped with a warning; the lines around it still run, so a GameOver
// below a broken line is never lost.
TEST_F(SpeechScriptTest, ABadEndLineIsSkippedAndTheOthersStillCount) {
    struct Case {
        const char* name;
        const char* bad; // the end line at line 3
    };
    // 12yen must fail as a whole rather than count as 12, and 99999999999 is more than a 32-bit
    // int holds. A NextEvent without a path doesn't stop the section as a complete one does, so
    // GameOver below it still counts.
    const std::vector<Case> cases = {
        {"missing amount", "UserName,Money"},
        {"non-numeric amount", "UserName,Money,12yen"},
        {"amount out of range", "UserName,Money,99999999999"},
        {"Vital without mental change", "UserName,Vital,3"},
        {"StatusUp without amount", "UserName,StatusUp,Sales"},
        {"unknown ability", "UserName,StatusUp,Luck,2"},
        {"Non is no ability", "UserName,StatusUp,Non,2"},
        {"NextEvent without path", "UserName,NextEvent"},
    };
    for (const auto& c : cases) {
        eng::Log::clear();
        const SpeechScript s = parse(std::string("End\nUserName,Money,5\n") + c.bad + "\nUserName,GameOver");
        EXPECT_EQ(s.ending, Ending::End) << c.name;
        ASSERT_EQ(s.endActions.size(), 2u) << c.name;
        EXPECT_EQ(s.endActions[0].amount, 5) << c.name;
        EXPECT_EQ(s.endActions[1].kind, Kind::GameOver) << c.name;
        EXPECT_TRUE(s.nextEvent.empty()) << c.name;
        EXPECT_TRUE(eng::Log::contains("SpeechText/Test/Script line 3", eng::LogLevel::Warning)) << c.name;
    }
}

TEST_F(SpeechScriptTest, EmptyTextIsAnEmptyScript) {
    // The third text is a lone UTF-8 byte order mark, which must not be taken for a speaker. A
    // single line break doesn't make a page with an empty speaker either.
    for (const std::string& text : {std::string(), std::string("\n"), std::string("\xEF\xBB\xBF")}) {
        const SpeechScript s = parse(text);
        EXPECT_TRUE(s.pages.empty());
        EXPECT_EQ(s.ending, Ending::RunOut);
    }
}
