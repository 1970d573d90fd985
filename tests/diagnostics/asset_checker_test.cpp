/*
 * Runs the asset checker on the shipped tree, on a fixture tree of broken files and on small trees
 * written during a test, and compares the problems it returns with the file, line and wording
 * expected. The fixture's set-up runs the checker once and keeps the result; the helpers search
 * that stored list, so a test that points the assets root elsewhere has to run the checker again.
 * The plain tests at the end call the width, placeholder and script-duty functions directly and
 * need no tree.
 */
#include "diagnostics/asset_checker.hpp"
#include "diagnostics/script_duty.hpp"
#include "dialogue/event_text_file.hpp"
#include "engine/base/log.hpp"
#include "engine/io/assets.hpp"
#include "engine/io/files.hpp"
#include "engine/ui/textures.hpp"
#include "support/game_test.hpp"
#include "support/png_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

namespace {

struct Expected {
    std::string file; // under the assets root
    int line;
    std::string fragment;
};

// Writes problems in the checker's own "file:line: text" form, so that a failed expectation shows
// what was really reported.
std::string dump(const std::vector<AssetProblem>& problems) {
    std::string out;
    for (const auto& p : problems)
        out += p.file + ":" + std::to_string(p.line) + ": " + p.what + "\n";
    return out;
}

// The shipped assets, with the images the build draws. Fails with the checker's report until the
// content is complete and clean.
class ShippedAssetsTest : public kigyo::test::GameTest {
protected:
    // The images drawn by the build lie outside the assets tree; without this extra root they
    // would be looked up in vain and reported as missing.
    void SetUp() override {
        GameTest::SetUp();
        eng::Textures::addSearchRoot(KIGYO_GENERATED_ASSETS);
    }
};

TEST_F(ShippedAssetsTest, HaveNoProblems) {
    // The report goes into a string and reaches the test output only when the count is not 0.
    std::ostringstream report;
    EXPECT_EQ(RunAssetCheck(report), 0) << report.str();
}

// The broken tree in tests/fixtures/bad-assets: each file holds faults of one family.
class AssetCheckerTest : public kigyo::test::GameTest {
protected:
    // The root must be set before Run, which reads whatever tree is current. Every test of the
    // fixture therefore begins with the problems of the broken tree already in problems_.
    void SetUp() override {
        GameTest::SetUp();
        eng::Assets::setRoot(std::string(KIGYO_TEST_FIXTURES) + "/bad-assets");
        problems_ = AssetChecker::Run();
    }

    // Passes when each expected problem is somewhere in problems_, with file and line equal and
    // the fragment contained in the text. Further problems go unnoticed, so a test that must rule
    // them out also checks the size of In(file). A miss doesn't stop the loop; one run names all
    // that are absent.
    void ExpectAll(const std::vector<Expected>& cases) const {
        for (const auto& c : cases) {
            const bool found = std::any_of(problems_.begin(), problems_.end(), [&](const AssetProblem& p) {
                return p.file == c.file && p.line == c.line && p.what.find(c.fragment) != std::string::npos;
            });
            EXPECT_TRUE(found) << "expected " << c.file << ":" << c.line << ": …" << c.fragment << "…\ngot:\n"
                               << dump(In(c.file));
        }
    }
    // Picks the problems of one file in the order they were reported. The name must be equal to
    // the reported one, extension included: a misspelt name gives an empty list, which a test for
    // quiet files would take as success.
    std::vector<AssetProblem> In(std::string_view file) const {
        std::vector<AssetProblem> in;
        for (const auto& p : problems_)
            if (p.file == file) in.push_back(p);
        return in;
    }

    // Filled by SetUp from the broken tree. ExpectAll and In read it, so it must be assigned again
    // after a change of root if they are to speak of the new tree.
    std::vector<AssetProblem> problems_;
};

TEST_F(AssetCheckerTest, ReportsEveryBadLineOfAScriptInOneRun) {
    const std::string f = "SpeechText/PlayerWork/BossDrinking/BossDrinkingFirst.txt";
    ExpectAll({
        {f, 6, "unknown ability \"Charm\""},
        {f, 7, "non-numeric amount"},
        {f, 9, "names \"Username\""},
        {f, 10, "unknown action word \"Party\""},
        // The lines that did read still fall short of the scene's duties.
        {f, 5, "boss evening: needs the end line UserName,Money,-2000"},
        {f, 5, "needs the end line CharaName,StatusUp,Favorite,2"},
        {f, 5, "needs the end line UserName,StatusUp,LiquorPower,<more than 0>"},
    });
}

TEST_F(AssetCheckerTest, FindsCatalogueAndTargetFaults) {
    const std::string tel = "SpeechText/CharaEvent/Telephone/";
    ExpectAll({
        {"SpeechText/Building/Bar/Bar_yes", 0, "catalogued script is missing"},
        {"SpeechText/CharaEvent/Dissatisfaction/Dissatisfaction_Dismisal.txt", 6,
         "leads to \"SpeechText/CharaEvent/Dissatisfaction/Dissatisfaction_Dismisal_Done\", which does not "
         "exist"},
        {"SpeechText/CharaEvent/Dissatisfaction/Dissatisfaction_Dismisal.txt", 8, "duplicate choice label"},
        {"SpeechText/CharaEvent/Dissatisfaction/Dissatisfaction_Dismisal.txt", 9,
         "leads to \"Data/item_base\", which is not a speech script"},
        {tel + "Telephone_Liquor_Loop.txt", 6, "NextEvent leads to"},
        {tel + "Telephone_Liquor_Loop.txt", 7, "never read: the end lines stop at line 6"},
        {tel + "Telephone_Liquor_End.txt", 6, "comes back to this script"},
        {"SpeechText/Extra/Orphan.txt", 0, "not in the catalogue"},
    });
    // A script outside the catalogue that a choice leads to is in use.
    EXPECT_TRUE(In("SpeechText/Extra/Reached.txt").empty()) << dump(problems_);
}

TEST_F(AssetCheckerTest, ReportsSeasonRowsThatCanNeverPlayAndCountsTheirScriptsAsInUse) {
    const std::string table = "Data/SeasonScenes.json";
    ExpectAll({
        {table, 0, "row 2: its Script \"SpeechText/Extra/Nothing\" does not exist"},
        {table, 0, "row 3: Month is not 0..12"},
        {table, 0, "row 4: With is none of"},
        {table, 0, "row 5: \"Data/item_base\" is not a speech script"},
    });
    // Exactly four, one for each of rows 2 to 5: no row is reported twice and the first row is
    // accepted.
    EXPECT_EQ(In(table).size(), 4u) << dump(In(table));
    EXPECT_TRUE(In("SpeechText/Extra/Seasonal.txt").empty()) << dump(problems_);
}

// A page holds three lines of 22 full-width characters, so four lines or a width of 23 is just
// over the limit. Mahjong_lose has lost the alternation of speaker and speech, which shows as
// "End" read for a speech and as a speaker with nothing to say.
TEST_F(AssetCheckerTest, FindsPagesThatDoNotFitOrAreOutOfStep) {
    const std::string bar = "SpeechText/Building/Bar/Bar_newchara.txt";
    ExpectAll({
        {bar, 4, "page has 4 lines; the box shows 3"},
        {bar, 6, "page line 1 is 23 full-width characters wide"},
        {"SpeechText/Building/Mahjong/Mahjong_go.txt", 1, "the script has 1 page; a scene has 2 to 12"},
        {"SpeechText/Building/Mahjong/Mahjong_lose.txt", 4, "speech line reads \"End\""},
        {"SpeechText/Building/Mahjong/Mahjong_lose.txt", 5, "speaker line without a speech line"},
    });
}

TEST_F(AssetCheckerTest, FindsEndLinesTheGameWouldCarryOutWrongly) {
    const std::string f = "SpeechText/CharaEvent/CompanyCharacter/CompanyCharacter-Eat.txt";
    ExpectAll({
        {f, 6, "Money changes only the player's money"},
        {f, 7, "StatusUp of 0 changes nothing"},
        {f, 8, "the player cannot be hired or released"},
        {f, 9, "beyond 100"},
        {f, 10, "GameOver outside the game-over scripts"},
        {f, 5, "member meal: needs the end line UserName,Money,-4000"},
        {f, 5, "member meal: needs the end line CharaName,StatusUp,Favorite,<more than 0>"},
    });
}

// Duties work in both directions. Some scripts lack an end line or a choice the scene depends on;
// others carry an effect that the code applies itself, which would then count twice. A clear
// script that ends in GameOver breaks two rules on the same line and gets both problems.
TEST_F(AssetCheckerTest, FindsUnmetScriptDuties) {
    const std::string d = "SpeechText/CharaEvent/Dissatisfaction/";
    ExpectAll({
        {"SpeechText/Building/Bar/Bar_newchara.txt", 7,
         "bar meeting: needs the end line UserName,Money,-3000"},
        {"SpeechText/Building/Bar/Bar_newchara.txt", 10, "liking gained at the bar is applied by the code"},
        {"SpeechText/PlayerWork/BossDrinking/BossDrinkingSecond_NoMoney.txt", 6,
         "boss evening when he pays is applied by the code"},
        {"SpeechText/Building/Building_House/House_Study_No.txt", 5,
         "must end with the end line UserName,NoneAction"},
        {"SpeechText/Building/Building_House/House_Study_No.txt", 6, "study is applied by the code"},
        {"SpeechText/EndEvent/GameOver/GameOver_Debt.txt", 7, "the last end line must be UserName,GameOver"},
        {"SpeechText/EndEvent/Clear/Clear_Money.txt", 6, "the last end line must be UserName,GameClear"},
        {"SpeechText/EndEvent/Clear/Clear_Money.txt", 6, "GameOver outside the game-over scripts"},
        {d + "Dissatisfaction_Dismisal.txt", 5,
         "needs a choice leading to " + d + "Dissatisfaction_Dismisal_Do"},
        {d + "Dissatisfaction_Dismisal.txt", 5,
         "needs a choice leading to " + d + "Dissatisfaction_Dismisal_No"},
        {d + "Dissatisfaction_Release.txt", 5, "needs a choice whose script releases the person"},
        {"SpeechText/MainStory/FoundingStory/FoundingStand.txt", 5, "needs a choice with a label alone"},
    });
    // T口 named literally is the boss evening's CharaName; the duties the script meets stay quiet.
    const auto noMoney = In("SpeechText/PlayerWork/BossDrinking/BossDrinkingSecond_NoMoney.txt");
    // Exactly one problem, the one expected above. A second would mean that a duty the script does
    // meet had been reported.
    EXPECT_EQ(noMoney.size(), 1u) << dump(noMoney);
    const auto release = In(d + "Dissatisfaction_Release.txt");
    EXPECT_EQ(release.size(), 1u) << dump(release);
}

// Names and the like are filled in only in certain places. In a speaker line "Personal" would
// appear as written, and so would "UserName" in a choice label.
TEST_F(AssetCheckerTest, FindsPlaceholdersAndWordsNothingReplaces) {
    ExpectAll({
        {"SpeechText/Building/Shop/Shop_Start.txt", 2, "placeholder text \"（仮）\""},
        {"SpeechText/Building/Shop/Shop_Start.txt", 4, "placeholder text \"TODO\""},
        {"SpeechText/Building/Shop/Shop_End.txt", 1, "\"Personal\" is not replaced in a speaker line"},
        {"SpeechText/Building/Shop/Shop_End.txt", 6, "\"UserName\" is not replaced in a choice label"},
    });
}

// Guards against false alarms: these scripts sit close to the limits of width and wording and must
// give no problem of any kind.
TEST_F(AssetCheckerTest, ScriptsWithoutFaultsStayQuiet) {
    // Half-width letters count half (44 of them fill a line), markup takes no room, and 仮眠 and
    // ここにいる are words, not placeholders.
    for (const char* file : {"SpeechText/CharaEvent/Telephone/Telephone_Liquor_Loop_Continue.txt",
                             "SpeechText/CharaEvent/Dissatisfaction/Dissatisfaction_GoAway.txt",
                             "SpeechText/CharaEvent/Dissatisfaction/Dissatisfaction_Dismisal_No.txt"})
        EXPECT_TRUE(In(file).empty()) << dump(In(file));
}

// A number such as _2 marks another version of a script and @ with a name marks one person's own.
// Numbers must run without a gap, so a _3 with no _2 before it is never reached. A version must
// also meet its base's duties, as GoAway_2 shows with its missing Release, and offer the same
// choices.
TEST_F(AssetCheckerTest, ChecksVariantsLikeTheirBaseAndFindsOnesThatNeverPlay) {
    const std::string d = "SpeechText/CharaEvent/Dissatisfaction/";
    ExpectAll({
        {d + "Dissatisfaction_GoAway_2.txt", 5, "walking away: needs the end line CharaName,Release"},
        {d + "Dissatisfaction_Dismisal_No_3.txt", 0, "never plays: the numbers before it"},
        {d + "Dissatisfaction_Dismisal_No@Q川.txt", 0, "a version for \"Q川\", who is none of the cast"},
        {d + "Dissatisfaction_Release@K部.txt", 5, "must end with the same choices as"},
        {"SpeechText/Extra/Nowhere_2.txt", 0,
         "a variant of \"SpeechText/Extra/Nowhere\", which is no script"},
    });
    // A variant is reached through its base, and a person's own version has that person as
    // CharaName.
    for (const std::string& file :
         {d + "Dissatisfaction_GoAway_2.txt", d + "Dissatisfaction_Dismisal_No_3.txt",
          d + "Dissatisfaction_Dismisal_No@Q川.txt"})
        for (const auto& p : In(file))
            EXPECT_EQ(p.what.find("not in the catalogue"), std::string::npos) << dump(In(file));
    // A version for a person who is in the cast and that keeps to its base gives no problem,
    // unlike the one for Q川 above.
    const std::string own = "SpeechText/CharaEvent/Telephone/Telephone_Liquor_Loop_Continue@K部.txt";
    EXPECT_TRUE(In(own).empty()) << dump(In(own));
}

TEST_F(AssetCheckerTest, FindsDataTableFaults) {
    const std::string items = "Data/item_base.json";
    const std::string business = "Data/BusinessData.json";
    const std::string tsawa = "Data/TsawaData.json";
    ExpectAll({
        {items, 3, "value 90 is implausible for a medicine"},
        {items, 4, "price 0 yen is outside 1000..1000000"},
        {items, 5, "listed twice (first on line 4)"},
        {items, 6, "\"Disposable/Magic\" is not an item"},
        {items, 7, "member \"Price\" must be a whole number"},
        {items, 7, "placeholder text \"TODO\""},
        {items, 8, "unknown member \"Cost\" is ignored"},
        {items, 8, "costs as much as a lasting book (10000 yen)"},
        {items, 2, "Disposable/Sales (営業を学ぶ参考書) is missing"},
        {business, 4, "rank 0 is named \"ハジメノ会社\", not \"サエナイ会社\""},
        {business, 4, "the two rank-0 deals have the same price"},
        {business, 5, "condition 3 does not rise above rank 0's 4"},
        {business, 6, "no more than the pay of an employee who just qualifies"},
        {business, 6, "price 50 does not rise above rank 1's 100"},
        {business, 7, "rank 7 is not 0..5"},
        {business, 8, "condition 40 is outside 2..30"},
        {business, 2, "rank 3 has 0 entries; the table needs 1"},
        {tsawa, 2, "is \"T沢\", not \"T沢X\""},
        {tsawa, 4, "Role 1 is outside 0..0"},
        {tsawa, 8, "Personal 5 is outside 0..3"},
        {tsawa, 9, "Ability has 6 values; the record has 7"},
        {tsawa, 9, "Ability Sales 300 is outside 0..165"},
        {"Data/IbeData.json", 2, "not valid JSON"},
        {"Data/YhisaData.json", 1, "must be a JSON object"},
        {"Data/KbuData", 0, "data table is missing"},
    });
}

// One fault that cannot live in the fixture tree: a script that is not UTF-8.
TEST_F(AssetCheckerTest, ReportsAScriptThatIsNotUtf8AndNothingElseAboutIt) {
    // A small tree of its own in the test's data folder, so the fixture tree on disk stays
    // untouched.
    const auto root = dataDir() / "assets";
    const auto folder = root / "SpeechText/Building/Mahjong";
    eng::files::createDirectories(folder);
    // The bytes FF and FE can't occur anywhere in UTF-8. The rest of the script is ordinary text,
    // so the encoding is the one fault it has.
    eng::files::writeAtomic(folder / "Mahjong_win.txt", "E谷\n\xff\xfe\nUserName\nやった。\n");
    eng::Assets::setRoot(root);
    const auto problems = AssetChecker::Run();
    // This tree lacks nearly everything the game needs, so the run reports a great deal else; the
    // problems of this one script are sifted out below.
    std::vector<AssetProblem> in;
    for (const auto& p : problems)
        if (p.file == "SpeechText/Building/Mahjong/Mahjong_win.txt") in.push_back(p);
    // Ends the test unless there is exactly one problem, since in[0] is read next.
    ASSERT_EQ(in.size(), 1u) << dump(problems);
    EXPECT_EQ(in[0].line, 0);
    EXPECT_NE(in[0].what.find("UTF-8"), std::string::npos);
}

// The first expectation still speaks of the fixture tree, which has no splash image; the later
// ones speak of the tree written below.
TEST_F(AssetCheckerTest, ReportsAMissingSplashFolderAndDamagedOrMissingImages) {
    ExpectAll({{"Texture/Splash", 0, "no usable splash image"}});

    // A tree whose splash folder holds one good and one cut-off image, and whose screen names an
    // image that is not there.
    const auto root = dataDir() / "assets";
    kigyo::test::writePngFixture(root / "Texture/Splash/01_Good.png", 4, 4);
    const auto png = eng::encodePng(kigyo::test::solidImage(4, 4));
    // The first 24 bytes of a PNG are its signature and the start of the header, up to width and
    // height. The file can thus be recognised as a PNG but breaks off before any pixel data.
    eng::files::writeAtomic(root / "Texture/Splash/02_Cut.png", png.substr(0, 24));
    eng::files::writeAtomic(root / "Screens/Logo.json",
                            R"({"children": [{"name": "Canvas", "children": [
                                 {"name": "A", "components": [{"type": "Image", "sprite": "Texture/Gone"}]}]}]})");
    eng::Assets::setRoot(root);
    // Replaces the fixture tree's problems, since ExpectAll and In read this member and would
    // otherwise still answer for the old tree.
    problems_ = AssetChecker::Run();
    ExpectAll({{"Texture/Splash/02_Cut.png", 0, "damaged splash image: truncated"},
               {"Screens/Logo.json", 0, "image Texture/Gone: missing"},
               {"Texture/People/Taguchi", 0, "event window image: missing"},
               {"Texture/Places/Izakaya", 0, "event window image: missing"}});
    // The folder is reported when it has no usable image, not for each bad one: 02_Cut.png gets a
    // problem of its own while 01_Good.png keeps the folder quiet.
    EXPECT_TRUE(In("Texture/Splash").empty()) << "one usable image is enough";
    EXPECT_TRUE(In("Texture/Splash/01_Good.png").empty());
}

TEST_F(AssetCheckerTest, PrintsOneLinePerProblemAndCountsThem) {
    // Logged before the check so that two things can be seen: a warning from elsewhere isn't
    // counted as a problem, and it is still in the log afterwards.
    eng::Log::warning("someone else's warning");
    std::ostringstream out;
    // A second run over the same tree. It must agree with the run in SetUp in number and, because
    // the lines are compared one by one below, in order as well.
    const int count = RunAssetCheck(out);
    EXPECT_EQ(count, static_cast<int>(problems_.size()));
    std::istringstream lines(out.str());
    std::string line;
    int n = 0;
    while (std::getline(lines, line)) {
        // The first count lines are the problems themselves; whatever follows has to be the
        // closing line with the total.
        if (n < count) {
            const auto& p = problems_[static_cast<std::size_t>(n)];
            EXPECT_EQ(line, p.file + ":" + std::to_string(p.line) + ": " + p.what);
        } else {
            EXPECT_NE(line.find(std::to_string(count) + " problems"), std::string::npos) << line;
        }
        ++n;
    }
    // One line more than there are problems: the total is printed once and nothing comes after it.
    EXPECT_EQ(n, count + 1);
    // The log is read, never cleared.
    EXPECT_TRUE(eng::Log::contains("someone else's warning"));
}

// Full-width characters count 1 and half-width ones 0.5, half-width kana included.
TEST(AssetCheckerTextTest, WidthCountsHalfWidthCharactersHalf) {
    struct Case {
        std::string text;
        double width;
    };
    // "Yヒサ、OK！" adds up as 0.5 for Y, 2 for ヒサ, 1 for the comma, 1 for OK and 1 for the mark, 5.5
    // in all. Forty-four letters make 22, a full line.
    const Case cases[] = {
        {"", 0},      {"あいう", 3}, {"abc", 1.5},         {"K井", 1.5},
        {"ｱｲｳ", 1.5}, {"１２３", 3}, {"Yヒサ、OK！", 5.5}, {std::string(44, 'a'), 22},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(AssetChecker::TextWidth(c.text), c.width) << c.text;
}

TEST(AssetCheckerTextTest, PlaceholdersAreMarkersNotOrdinaryWords) {
    struct Case {
        std::string text;
        bool placeholder;
    };
    const Case cases[] = {
        {"TODO: あとで書く", true},
        {"todo", true},
        {"XXXさん", true},
        {"（仮）タイトル", true},
        {"仮", true},
        {"ここにセリフ", true},
        {"仮テキストです", true},
        {"仮眠をとった。", false},
        {"自分がここにいる意味", false},
        {"仮に失敗しても", false},
        {"いつもの居酒屋", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AssetChecker::FindPlaceholder(c.text).has_value(), c.placeholder) << c.text;
}

// Keeps the duty table in step with the catalogue. If a script is renamed and its duty isn't, the
// pattern matches nothing and the duty would silently stop being checked.
TEST(ScriptDutyTest, EveryDutyAndSampleNamesScriptsOfTheCatalogue) {
    const auto all = EventTextFile::AllPaths();
    // The catalogue as a set, for looking up single paths; the patterns below have to go through
    // the whole list instead.
    const std::set<std::string> catalogue(all.begin(), all.end());
    for (const ScriptDuty& duty : ScriptDuty::Table()) {
        const bool used = std::any_of(all.begin(), all.end(), [&](const std::string& p) {
            return ScriptDuty::Matches(duty.scripts, p);
        });
        EXPECT_TRUE(used) << duty.scripts << " matches no catalogued script";
        // Choice targets are complete paths without stars, so they are looked up as they stand,
        // with SpeechText/ in front.
        for (auto target : duty.choiceTo)
            EXPECT_TRUE(catalogue.contains(std::string(target))) << target;
    }
    // What callers pass as CharaName where it is not a person.
    EXPECT_EQ(AssetChecker::SampleCharaNameFor("SpeechText/Building/Building_House/House_UsePlayerItem"),
              "友好関係の良い伸ばし方極意");
    EXPECT_EQ(AssetChecker::SampleCharaNameFor("SpeechText/PlayerWork/BossDrinking/BossDrinkingThird"),
              "T口");
    EXPECT_EQ(AssetChecker::SampleCharaNameFor("SpeechText/PlayerPresident/Transaction/Transaction-Success"),
              "ハジメノ会社の社長");
    EXPECT_EQ(AssetChecker::SampleCharaNameFor("SpeechText/CharaEvent/FieldCharacter/FieldCharacter"),
              AssetChecker::SampleCharaName);
}

// A pattern is written without the leading SpeechText/ and has to cover the path to its very end.
TEST(ScriptDutyTest, PatternsMatchWholePathsWithStarsForAnyRun) {
    struct Case {
        std::string pattern, path;
        bool matches;
    };
    // Bar_yes2 fails because of the 2 left over, and PayDayLate because text follows PayDay.
    // BossDrinkingThird fails the last pattern since the part after the star, _NoMoney, is
    // required too.
    const Case cases[] = {
        {"Building/Bar/Bar_yes", "SpeechText/Building/Bar/Bar_yes", true},
        {"Building/Bar/Bar_yes", "SpeechText/Building/Bar/Bar_yes2", false},
        {"EndEvent/Clear/Clear_*", "SpeechText/EndEvent/Clear/Clear_Money", true},
        {"PlayerWork/Working/*PayDay", "SpeechText/PlayerWork/Working/FoundingPayDay", true},
        {"PlayerWork/Working/*PayDay", "SpeechText/PlayerWork/Working/PayDayLate", false},
        {"PlayerWork/BossDrinking/BossDrinking*_NoMoney",
         "SpeechText/PlayerWork/BossDrinking/BossDrinkingThird", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScriptDuty::Matches(c.pattern, c.path), c.matches) << c.pattern << " " << c.path;
}

} // namespace
