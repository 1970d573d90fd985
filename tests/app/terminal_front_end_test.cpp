// The terminal front end played through its input and output streams. The answers are chosen
// as a person chooses them: by reading the numbered list just printed.
#include "app/game_boot.hpp"
#include "app/terminal_front_end.hpp"
#include "calendar/day_canvas_manager.hpp"
#include "characters/character_manager.hpp"
#include "characters/player_manager.hpp"
#include "engine/base/log.hpp"
#include "engine/core/object.hpp"
#include "engine/io/prefs.hpp"
#include "engine/ui/input.hpp"
#include "engine/ui/widgets/input_field.hpp"
#include "field/field_collision.hpp"
#include "field/field_manager.hpp"
#include "field/touch_game_panel.hpp"
#include "frame/diagnostics_switch.hpp"
#include "frame/prefs_utility.hpp"
#include "support/game_test.hpp"

#include <cmath>
#include <functional>
#include <optional>
#include <regex>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace {

// Input that is written only when the front end asks for its next line.
class AnsweringInput : public std::streambuf {
public:
    // The callback supplies one line without its newline, or nullopt to end the input.
    explicit AnsweringInput(std::function<std::optional<std::string>()> next) : next_(std::move(next)) {}

protected:
    // Runs when the reader has used up the current line, so the callback sees what the front end
    // printed before asking. That is what lets an answer depend on the screen.
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        const std::optional<std::string> line = next_();
        if (!line) return traits_type::eof();
        // The text is kept in a member because the get area set below points into it. An empty
        // answer becomes a lone newline, a bare Enter.
        line_ = *line + "\n";
        setg(line_.data(), line_.data(), line_.data() + line_.size());
        return traits_type::to_int_type(*gptr());
    }

private:
    std::function<std::optional<std::string>()> next_;
    std::string line_;
};

// Both play overloads start the game and run a front end until its input ends. The output gathers
// in out, which outlives the run, so a test can still examine the last screen afterwards.
class TerminalFrontEndTest : public kigyo::test::GameTest {
protected:
    // A step answers the screen just printed: "@label" picks the entry so labelled, "~text"
    // turns pages (a bare Enter) until text is shown, ":command" and anything else go as typed;
    // a function runs before the next answer is given.
    struct Step {
        std::string answer;
        std::function<void()> act;
        Step(const char* a) : answer(a) {}
        // Inside a braced list a lambda would need two conversions to become a Step, so the tests
        // wrap it in Step(...); emplace_back builds it directly.
        Step(std::function<void()> f) : act(std::move(f)) {}
    };

    // For input fixed in advance: the lines are sent as they stand, without the "@" and "~" forms.
    std::string play(const std::string& input) {
        GameBoot::Start();
        std::istringstream in(input);
        TerminalFrontEnd front(in, out);
        EXPECT_EQ(front.Run(), 0);
        return out.str();
    }

    std::string play(std::vector<Step> steps) {
        GameBoot::Start();
        std::size_t next = 0;
        int pagesTurned = 0;
        // Called once for each line the front end wants. It first runs the functions that are due,
        // then returns one answer; a "~" step whose text is already on the screen uses up no
        // input, hence the loop. Running out of steps ends the input and with it the run.
        AnsweringInput answers([&]() -> std::optional<std::string> {
            for (;;) {
                // The screen after the previous answer has been printed by now, so a function here
                // can examine it or change the game before the next answer.
                while (next < steps.size() && steps[next].act)
                    steps[next++].act();
                if (next == steps.size()) return std::nullopt;
                const std::string& answer = steps[next].answer;
                if (!answer.starts_with('~')) {
                    ++next;
                    return answerOf(answer);
                }
                if (screen().find(answer.substr(1)) == std::string::npos) {
                    // Allows 40 page turns for one "~" step; the 41st look without the text fails
                    // the test, so a text that never comes cannot loop forever.
                    if (++pagesTurned > 40) return fail("never shown: " + answer.substr(1));
                    return "";
                }
                // Shown: the next step answers this same screen.
                ++next;
                // The count belongs to a single "~" step, and the next one gets its full
                // allowance.
                pagesTurned = 0;
            }
        });
        std::istream in(&answers);
        TerminalFrontEnd front(in, out);
        EXPECT_EQ(front.Run(), 0);
        return out.str();
    }

    // The last screen printed (after the last "----").
    std::string screen() const {
        // The stream keeps everything printed so far; 5 is the length of the separator with its
        // newline. Before the first separator the whole output counts as the screen.
        const std::string all = out.str();
        const std::size_t at = all.rfind("----\n");
        return at == std::string::npos ? all : all.substr(at + 5);
    }
    // The number of the entry labelled `label` on the last screen.
    std::optional<int> entry(const std::string& label) const {
        // A named copy, since the regex iterators and matches point into it.
        const std::string s = screen();
        // The label is the rest of the line after "N) " and has to match in full: "2) いいえ" gives 2
        // for "いいえ", while "いい" finds nothing.
        const std::regex line(R"((\d+)\) ([^\n]*))");
        for (auto m = std::sregex_iterator(s.begin(), s.end(), line); m != std::sregex_iterator(); ++m)
            if ((*m)[2] == label) return std::stoi((*m)[1]);
        return std::nullopt;
    }

    // Returns null when the town has no building of that name; an empty handle is skipped before
    // its name is read.
    eng::Object* building(const char* name) const {
        for (const auto& h : FieldManager::Instance->ChildObj)
            if (h.get() && h->name() == name) return h.get();
        return nullptr;
    }
    // Distance on the ground, leaving out the height y. The town must be loaded, with the Company
    // building and the avatar in it.
    float distanceToCompany() const {
        const eng::Vec3 d = building("Company")->position() - TouchGamePanel::FindAvatar()->position();
        return std::sqrt(d.x * d.x + d.z * d.z);
    }

    // The common opening of the town tests: sets the tutorial's progress to 3, accepts the offered
    // name, declines the tutorial and turns the morning's pages until the money line shows. Steps
    // added behind it start on that screen.
    static std::vector<Step> toTheTown() {
        return {":set-pref tutorial 3", "@スタート", "@決定", "@はい", "@いいえ", "~所持金："};
    }

    std::ostringstream out;

private:
    // The number is looked up as the answer is given, so an entry that changes its place in the
    // list does not break a test.
    std::optional<std::string> answerOf(const std::string& answer) {
        if (!answer.starts_with('@')) return answer;
        if (auto n = entry(answer.substr(1))) return std::to_string(*n);
        return fail("no entry " + answer.substr(1));
    }
    // ADD_FAILURE does not stop the test; the nullopt does, by ending the input so that Run
    // returns.
    std::optional<std::string> fail(const std::string& why) {
        ADD_FAILURE() << why << "\n" << out.str();
        return std::nullopt;
    }
};

TEST_F(TerminalFrontEndTest, FromTheTitleThroughTheNameEntryToTheFirstWorkday) {
    // Start, a typed name, confirm, no tutorial, then the morning's speech pages (the last one
    // turned by a bare Enter).
    const std::string out = play(":set-pref tutorial 3\n1\n太郎\n1\n1\n2\n1\n1\n1\n\n");
    EXPECT_NE(out.find("1) スタート"), std::string::npos) << out;
    EXPECT_NE(out.find("名前を入力してください K井\n1) 決定\n"), std::string::npos) << out;
    EXPECT_NE(out.find("太郎でよろしいですか？\n1) はい\n2) いいえ"), std::string::npos)
        << "the covered name entry, unchanged, is not repeated under the question\n"
        << out;
    EXPECT_NE(out.find("太郎: よし、体の調子もいい。\n  バリバリ働くぞ！\n"), std::string::npos)
        << "speaker without markup, the page's second line indented\n"
        << out;
    EXPECT_NE(out.find("1年目 1月 第1週 【火】水木金 PM 所持金：100,000円\n"), std::string::npos) << out;
    EXPECT_NE(out.find(") 目標（警告・危険 0件）"), std::string::npos) << out;
    EXPECT_NE(out.find(") アクション"), std::string::npos) << out;
    // The calendar's 【】 are different characters, so this catches ASCII brackets only.
    EXPECT_EQ(out.find("["), std::string::npos) << "no window names or log lines\n" << out;
}

TEST_F(TerminalFrontEndTest, SpeechPagesOfferTheLogAndSkip) {
    // The morning's first two pages are read; the log lists them one speaker and line a row;
    // closed, it gives the page back, and skip runs the rest of the morning unseen.
    std::string log, back;
    // The inner lambda refers to the test's own string, not to a copy, so the text stored while
    // play runs can be checked after it.
    const auto keep = [&](std::string& into) { return std::function<void()>([&] { into = screen(); }); };
    play(std::vector<Step>{":set-pref tutorial 3", "@スタート", "@決定", "@はい", "@いいえ",
                           "~今日も朝から仕事だ。", "@次へ", "~よし、体の調子もいい。", "@ログ", keep(log),
                           "@閉じる", keep(back), "@スキップ", "~所持金："});
    // The log joins what the page breaks in two: both sentences stand on one row behind the
    // speaker.
    EXPECT_NE(log.find("今日も朝から仕事だ。\nK井: よし、体の調子もいい。バリバリ働くぞ！\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("1) 閉じる\n"), std::string::npos) << log;
    // Closing the log must return to the same page with its three entries, not turn to the next
    // one.
    EXPECT_NE(back.find("K井: よし、体の調子もいい。\n  バリバリ働くぞ！\n1) 次へ\n2) スキップ\n3) ログ\n"),
              std::string::npos)
        << back;
    EXPECT_EQ(screen().find("次へ"), std::string::npos) << "no page left after the skip\n" << out.str();
    EXPECT_NE(screen().find(") アクション"), std::string::npos) << out.str();
}

TEST_F(TerminalFrontEndTest, ControlCharactersAreRefusedInANameAndNeverPrintedRaw) {
    // A typed escape sequence, then a warning quoting a damaged file's bytes, shown by ":state".
    play({":set-pref tutorial 3", "@スタート", "\x1B[31m赤\x1B[0m", "@決定",
          Step([] { eng::Log::warning("damaged \x1B]0;x\x07\xFF"); }), ":state"});
    const std::string printed = out.str();
    // The escape bytes are dropped from the typed name and the printable rest stays, so "[31m" and
    // "[0m" appear as ordinary text.
    EXPECT_NE(printed.find("[31m赤[0mでよろしいですか？"), std::string::npos) << printed;
    for (const char c : {'\x1B', '\x07'})
        EXPECT_EQ(printed.find(c), std::string::npos) << printed;
    EXPECT_NE(printed.find(R"(damaged \u001b]0;x\u0007)"
                           "\uFFFD"),
              std::string::npos)
        << printed;
}

// A typed line replaces the offered name; what the field shows, whether 決定 is offered, and
// the question, all as typed.
struct TypedLine {
    // Becomes the suffix of the test's name, so it has to be made of letters and digits.
    const char* name;
    const char* typed;
    const char* field;    // the entry's line after the typed one
    const char* question; // nullptr: 決定 is not offered
};

class TerminalNameTest : public TerminalFrontEndTest, public testing::WithParamInterface<TypedLine> {};

TEST_P(TerminalNameTest, TheFieldAndTheQuestionShowTheLineAsTyped) {
    const TypedLine& c = GetParam();
    std::string entry, question;
    const auto keep = [&](std::string& into) {
        return Step(std::function<void()>([&] { into = screen(); }));
    };
    std::vector<Step> steps{":set-pref tutorial 3", "@スタート", c.typed, keep(entry)};
    // Without 決定 on the screen, picking it would fail the play, so a blank name stops at the
    // entry.
    if (c.question) steps.insert(steps.end(), {"@決定", keep(question)});
    play(steps);
    EXPECT_NE(entry.find(std::string(c.field) + "\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("(文字を入力すると入力欄に入ります)"), std::string::npos) << entry;
    const bool offered = entry.find("1) 決定\n") != std::string::npos;
    EXPECT_EQ(offered, c.question != nullptr) << "決定 is offered exactly when the name is not blank\n"
                                              << entry;
    EXPECT_EQ(out.str().find("ゲームが操作を待っていません"), std::string::npos)
        << "a blank name waits for typing";
    if (c.question) {
        EXPECT_NE(question.find(std::string(c.question) + "でよろしいですか？\n1) はい\n2) いいえ\n"),
                  std::string::npos)
            << question;
    }
}

// ASCII spaces are removed, so three of them leave the field empty and "K 太" becomes "K太".
// Ideographic spaces stay visible in the field but still count as blank. Text that looks like
// markup must appear literally, both in the field and in the question.
INSTANTIATE_TEST_SUITE_P(
    Names, TerminalNameTest,
    testing::Values(
        TypedLine{"Spaces", "   ", "名前を入力してください", nullptr},
        TypedLine{"IdeographicSpaces", "\u3000\u3000", "名前を入力してください \u3000\u3000", nullptr},
        TypedLine{"BoldTag", "<b>X", "名前を入力してください <b>X", "<b>X"},
        TypedLine{"ClosingNoparse", "</noparse>", "名前を入力してください </noparse>", "</noparse>"},
        TypedLine{"InnerSpaces", "K 太", "名前を入力してください K太", "K太"},
        TypedLine{"Emoji", "K\U0001F600", "名前を入力してください K\U0001F600", "K\U0001F600"}),
    [](const testing::TestParamInfo<TypedLine>& info) { return info.param.name; });

TEST_F(TerminalFrontEndTest, AfterNoANewlyTypedNameIsAsked) {
    // いいえ leads back to the name entry, where 花子 has to be taken as a new name and not refused as
    // an answer that is no number.
    play({":set-pref tutorial 3", "@スタート", "太郎", "@決定", "@いいえ", "花子", "@決定"});
    EXPECT_EQ(out.str().find("番号を入力してください"), std::string::npos) << out.str();
    EXPECT_NE(screen().find("花子でよろしいですか？\n1) はい\n2) いいえ\n"), std::string::npos) << out.str();
}

TEST_F(TerminalFrontEndTest, AnswersOutOfRangeOrWithoutAFieldAreRefused) {
    // The title has a single entry and no text field: 7 is a number outside 1 to 1, abc is no
    // number, and each gets its own message.
    const std::string out = play("7\nabc\n");
    EXPECT_NE(out.find("1 から 1 の番号を選んでください"), std::string::npos) << out;
    EXPECT_NE(out.find("番号を入力してください"), std::string::npos) << out;
}

TEST_F(TerminalFrontEndTest, ALineForAFieldThatTakesNoTextLeavesItsTextAlone) {
    // The field keeps the focus but no longer accepts input, so the line is treated as a menu
    // answer and the offered name stays.
    play({"@スタート", Step([] { eng::Input::focused()->setInteractable(false); }), "花子"});
    EXPECT_NE(out.str().find("番号を入力してください"), std::string::npos) << out.str();
    ASSERT_TRUE(eng::Input::focused());
    EXPECT_EQ(eng::Input::focused()->text(), "K井");
}

TEST_F(TerminalFrontEndTest, TheTownListsItsEnterableBuildingsAndWalksIntoThem) {
    float before = 0, after = 0;
    std::string refusal;
    std::vector<Step> steps = toTheTown();
    // The first distance is taken in the town before the walk, the second when the front end next
    // asks for input, with the refusal on the screen. The bare Enter then dismisses that message.
    steps.insert(steps.end(), {
                                  Step([&] { before = distanceToCompany(); }),
                                  "@会社内へ行く",
                                  Step([&] { after = distanceToCompany(); }),
                                  Step([&] { refusal = screen(); }),
                                  "",
                              });
    play(steps);
    EXPECT_NE(refusal.find("まだ中には\n  入れないようだ・・・。"), std::string::npos) << out.str();
    EXPECT_LT(after, before - 10) << "the avatar walked up to the building";
    // A second entry after the Enter would put the refusal back on the screen in place of the
    // money line.
    EXPECT_NE(screen().find("所持金："), std::string::npos) << "entered once, not twice\n" << out.str();
    EXPECT_EQ(out.str().find("画面をタップ"), std::string::npos) << "a tap on the map walks nowhere";
}

TEST_F(TerminalFrontEndTest, EveryBuildingOfTheTownIsAnEntryAndTheBarGreets) {
    std::vector<Step> steps = toTheTown();
    steps.insert(steps.end(),
                 {"", Step([&] {
                      // Only the presence of an entry counts here, not its number, so the order of
                      // the buildings is free.
                      for (const char* b : {"麻雀荘", "居酒屋", "自宅", "役所", "売店", "会社内"})
                          EXPECT_TRUE(entry(std::string(b) + "へ行く")) << b << "\n" << out.str();
                  }),
                  "@居酒屋へ行く", "~居酒屋に入る", "@やめておく", "~所持金："});
    play(steps);
    EXPECT_TRUE(entry("居酒屋へ行く")) << "back in the town\n" << out.str();
}

TEST_F(TerminalFrontEndTest, TheShopsEntriesSayTheirPrices) {
    std::vector<Step> steps = toTheTown();
    // The prices are checked from within a step, while the item list is the current screen; after
    // the two closing answers it is gone.
    steps.insert(steps.end(), {"@売店へ行く", "~アイテムを買う", "@アイテムを買う", "~所持数", Step([&] {
                                   EXPECT_TRUE(entry("ツカレイエール 5,000円")) << out.str();
                                   EXPECT_TRUE(entry("タチナオレール 8,000円")) << out.str();
                               }),
                               "@閉じる", "@外へ出る", "~所持金："});
    play(steps);
}

TEST_F(TerminalFrontEndTest, StandingAgainstTheBuildingStillEntersIt) {
    std::vector<Step> steps = toTheTown();
    // The first pick leaves the avatar at the wall and the Enter closes the refusal. The second
    // pick then has hardly any way left to walk, yet must bring the refusal again.
    steps.insert(steps.end(), {"@会社内へ行く", "~入れないようだ", "", "@会社内へ行く"});
    play(steps);
    EXPECT_NE(screen().find("入れないようだ"), std::string::npos) << out.str();
}

TEST_F(TerminalFrontEndTest, BuildingsThatCannotBeEnteredAreNotListed) {
    std::vector<Step> steps = toTheTown();
    // As the tutorial leaves its buildings: standing, without an enter action.
    FieldCollisionBase::Enter none;
    // The bare Enter after the change makes the front end go round once more, so the last screen
    // is one printed without the enter action.
    steps.insert(
        steps.end(),
        {Step([&] { building("Company")->getComponent<FieldCollision>()->SetCollisionEnter(none); }), ""});
    play(steps);
    EXPECT_FALSE(entry("会社内へ行く")) << out.str();
    // Shows that the town's list is still there and that just the building has left it.
    EXPECT_TRUE(entry("アクション")) << out.str();
}

TEST_F(TerminalFrontEndTest, ThroughTheCompanyFloorAndOutAgain) {
    std::vector<Step> steps = toTheTown();
    steps.insert(steps.end(), {
                                  Step([] {
                                      // With this day data the company lets the player in; the
                                      // tests that skip this step get the refusal at the same
                                      // door.
                                      PlayerManager* p = PlayerManager::GetInstance();
                                      p->Mystatus.Mydata.Daydata = DayCanvasManager::GetDayDataInit();
                                      p->SavePlayerData();
                                  }),
                                  "@会社内へ行く",
                                  "@会社外へ行く",
                              });
    play(steps);
    ASSERT_TRUE(FieldManager::Instance);
    // Leaving must restore the town as the current field; the entries below confirm it from the
    // player's side, with the way in offered and the way out gone.
    EXPECT_EQ(FieldManager::Instance->FieldNameState, FieldManager::Field) << out.str();
    EXPECT_TRUE(entry("会社内へ行く")) << out.str();
    EXPECT_FALSE(entry("会社外へ行く")) << out.str();
}

TEST_F(TerminalFrontEndTest, TheDataEditorIsReachedByNumbersLikeAnyScreen) {
    DiagnosticsSwitch::Debug = true;
    std::vector<Step> steps = toTheTown();
    // Choosing the ✎ entry directs the next line to that field, so 300000 is the amount and not an
    // entry number.
    for (const char* s :
         {"@アクション", "@データ操作", "~変更する項目", "@▼ 所持金", "@・借金", "@✎ EditValue", "300000",
          "@反映する", "~借金を300,000にした", "@閉じる", "~借金："})
        steps.emplace_back(s);
    play(steps);
    // Debt is stored as a negative amount: 300000 typed in the editor becomes -300,000.
    EXPECT_EQ(PlayerManager::GetInstance()->Mystatus.Mydata.Debt, -300'000) << out.str();
}

TEST_F(TerminalFrontEndTest, TheSettingsSlidersAndToggleAreEntriesNamedByTheirCaptions) {
    std::vector<Step> steps = toTheTown();
    std::string shown;
    // The captions carry the current value, so each label also checks the step before: one ◀ takes
    // 100% to 90%, the next takes 90% to 80%. The second press would find no entry if the first
    // had no effect.
    for (const char* s : {"@設定", "@◀ BGM音量（100%）", "@◀ BGM音量（90%）", "@☐ 朝の仕事を飛ばす"})
        steps.emplace_back(s);
    steps.emplace_back([&] { shown = screen(); });
    steps.emplace_back("@閉じる");
    play(steps);
    EXPECT_NE(shown.find(") ▶ BGM音量（80%）\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find(") ☑ 朝の仕事を飛ばす\n"), std::string::npos) << shown;
    EXPECT_EQ(eng::Prefs::getInt(PrefsKey::Morning, 0), 1);
    // The volume is a float reached in steps, hence the tolerance around 0.8.
    EXPECT_NEAR(eng::Prefs::getFloat(PrefsKey::BgmVolume, 1), 0.8f, 0.01f) << "kept when the panel hid";
    EXPECT_FALSE(entry("☑ 朝の仕事を飛ばす")) << "the panel is closed\n" << out.str();
}

TEST_F(TerminalFrontEndTest, QuitTheJobThenAPartTimeJobPaysAndTwoHalfDaysPass) {
    std::vector<Step> steps = toTheTown();
    // Quitting moves the calendar on to Wednesday morning, and the "~" step waits for that before
    // the part-time job is chosen.
    steps.insert(steps.end(), {"@アクション", "@退職", "~やっぱりやめておく", "@退職する", "~【水】木金 AM",
                               "@アクション", "@バイト", "@普通のバイト", "~円稼いだ！", ""});
    const std::string out = play(steps);
    EXPECT_NE(out.find("----\n会社を退職した。\n  これからは自分の力で\n  起業を目指そう！\n1) 次へ\n"),
              std::string::npos)
        << "a word that the job was quit\n"
        << out;
    const std::size_t pay = out.find("----\n9,000円稼いだ！\n1) 次へ\n");
    // Stops here if the pay page is absent, because the position is the starting point of the
    // backward search below.
    ASSERT_NE(pay, std::string::npos) << out;
    // Searches backwards from the pay page, so it finds the calendar line shown before the job,
    // with the wallet still at 100,000.
    const std::size_t before = out.rfind("1年目 1月 第1週 【水】木金 AM 所持金：100,000円\n", pay);
    EXPECT_NE(before, std::string::npos) << "the morning the job was taken\n" << out;
    // 100,000 + 9,000 = 109,000, and Wednesday AM to Thursday AM makes the two half days.
    EXPECT_NE(screen().find("1年目 1月 第1週 【木】金 AM 所持金：109,000円\n"), std::string::npos)
        << "the pay is in the wallet and a whole day has passed\n"
        << out;
    EXPECT_TRUE(entry("アクション")) << out;
}

} // namespace

TEST_F(TerminalFrontEndTest, DropDownsAreOfferedByTheirCaptionAndThenByTheirOptions) {
    PlayerManager* p = PlayerManager::GetInstance();
    // The player's role, the day data and the staff are prepared before the steps run, since play
    // starts the game from them.
    p->SetRole(2);
    p->Mystatus.Mydata.Daydata = DayCanvasManager::GetDayDataInit();
    p->SavePlayerData();
    CharacterData a;
    a.Name = "A田";
    a.Role = 1;
    a.Ability.fill(30); // level 6: may lead
    a.Daydata = DayCanvasManager::GetDayDataInit();
    CharacterManager::GetInstance()->SaveCharacterData(std::vector<CharacterData>{a});
    CharacterManager::InitInstance();
    std::vector<Step> steps = toTheTown();
    // The row's label has to match in full, levels included: abilities of 30 read as 6. A
    // drop-down is captioned with its present choice, so ▼ 社員 is the member's role and ・リーダー one
    // of the options it opens.
    for (const char* s : {"@社員", "@名前:A田 技術力:6 営業力:6 好感度:6", "@▼ 社員", "@・リーダー",
                          "@反映する", "~設定を反映しました。"})
        steps.emplace_back(s);
    play(steps);
    // The role goes from 1, set above, to 2 once the change has been applied.
    EXPECT_EQ(CharacterManager::GetInstance()->Find("A田")->Mydata.Role, 2) << out.str();
}

TEST_F(TerminalFrontEndTest, ALongListOffersTheRowsBeyondItsViewAndBackAgain) {
    PlayerManager* p = PlayerManager::GetInstance();
    p->SetRole(2);
    p->Mystatus.Mydata.Daydata = DayCanvasManager::GetDayDataInit();
    p->SavePlayerData();
    std::vector<CharacterData> staff;
    // Twelve members are more than the view holds at once, which the scrolling entries depend on.
    for (const char* name :
         {"A田", "B田", "C田", "D田", "E田", "F田", "G田", "H田", "I田", "J田", "K田", "L田"}) {
        CharacterData c;
        c.Name = name;
        c.Role = 1;
        c.Daydata = DayCanvasManager::GetDayDataInit();
        staff.push_back(c);
    }
    CharacterManager::GetInstance()->SaveCharacterData(staff);
    CharacterManager::InitInstance();
    // Looks at the last screen alone, so a name printed on an earlier one does not count as
    // visible.
    const auto listed = [this](const char* name) {
        return screen().find(std::string("名前:") + name) != std::string::npos;
    };
    std::vector<Step> steps = toTheTown();
    steps.emplace_back("@社員");
    steps.emplace_back([&] {
        EXPECT_TRUE(listed("A田")) << screen();
        EXPECT_FALSE(listed("L田")) << "below the view at first\n" << screen();
        EXPECT_FALSE(entry("↑ 前を見る")) << "nothing above the first row";
    });
    // Two steps down reach the end: the first takes A田 out of view, the second brings in L田.
    steps.emplace_back("@↓ 続きを見る");
    steps.emplace_back([&] { EXPECT_FALSE(listed("A田")) << "scrolled out\n" << screen(); });
    steps.emplace_back("@↓ 続きを見る");
    steps.emplace_back([&] {
        EXPECT_TRUE(listed("L田")) << screen();
        EXPECT_FALSE(entry("↓ 続きを見る")) << "nothing below the last row";
    });
    // The same number of steps up must return to the first row.
    steps.emplace_back("@↑ 前を見る");
    steps.emplace_back("@↑ 前を見る");
    steps.emplace_back([&] { EXPECT_TRUE(listed("A田")) << screen(); });
    steps.emplace_back("@↓ 続きを見る");
    steps.emplace_back("@↓ 続きを見る");
    // A row scrolled into view is pressed like any other: it opens that member.
    steps.emplace_back("@名前:L田 技術力:1 営業力:1 好感度:1");
    // Waits for the member's own screen, recognised by its role drop-down, before the name is
    // checked.
    steps.emplace_back("~▼ 社員");
    steps.emplace_back([&] { EXPECT_NE(screen().find("L田"), std::string::npos) << screen(); });
    play(steps);
}

TEST_F(TerminalFrontEndTest, AFieldChosenFromTheListTakesTheNextLineEvenAsANumber) {
    CharacterManager::GetInstance()->CreateNewCharacter("K部"); // technique well below level 12
    std::vector<Step> steps = toTheTown();
    // The last 検索 reopens the search form after the results, so the final screen shows what the
    // fields hold.
    for (const char* s :
         {"@アクション", "@電話帳", "@検索", "@✎ TechniqueLow", "12", "@検索する", "~知り合いが", "@検索"})
        steps.emplace_back(s);
    play(steps);
    EXPECT_TRUE(entry("✎ 12")) << "typed, not taken as the twelfth entry\n" << out.str();
    EXPECT_TRUE(entry("✎ 15")) << "the empty high end reads as 15";
    const std::string all = out.str();
    // Searches from the last result heading onwards, so K部 in an earlier, unfiltered list does not
    // count.
    EXPECT_EQ(all.find("名前:K部", all.rfind("知り合いが")), std::string::npos) << "filtered out";
}
