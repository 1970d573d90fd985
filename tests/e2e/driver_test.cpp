// The automation driver against small screens of its own: commands, failures and their lines.
#include "engine/automation/driver.hpp"
#include "engine/base/log.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/core/statics.hpp"
#include "engine/core/world.hpp"
#include "engine/io/prefs.hpp"
#include "engine/ui/input.hpp"
#include "engine/ui/screens.hpp"
#include "engine/ui/widgets/button.hpp"
#include "engine/ui/widgets/input_field.hpp"
#include "engine/ui/widgets/tap_panel.hpp"
#include "platform/headless/headless_backend.hpp"
#include "support/game_test.hpp"

#include <sstream>
#include <string>

namespace {

// Two screens: "Menu" with two buttons and a text field, "Cover" with a full-screen tap panel above it.
constexpr const char* kMenu = R"({"sortOrder": 1, "children": [{"name": "Canvas", "children": [
  {"name": "Title", "rect": {"anchor": [0.5, 0.1], "size": [600, 80]},
   "components": [{"type": "Text", "text": "<color=#FF0000>メニュー</color>"}]},
  {"name": "Go", "rect": {"anchor": [0.3, 0.5], "size": [300, 120]},
   "components": [{"type": "Image"}, {"type": "Button", "label": "次へ進む"}]},
  {"name": "Back", "rect": {"anchor": [0.7, 0.5], "size": [300, 120]},
   "components": [{"type": "Image"}, {"type": "Button", "label": "戻る"}]},
  {"name": "Name", "rect": {"anchor": [0.5, 0.8], "size": [600, 100]},
   "components": [{"type": "InputField", "characterLimit": 8}]}]}]})";
// The higher sortOrder places this screen over "Menu", and the stretched panel then lies over the
// menu's buttons. The covering test and the order of the "screen" listing both rest on the pair 1
// and 2.
constexpr const char* kCover = R"({"sortOrder": 2, "children": [{"name": "Canvas", "children": [
  {"name": "Panel", "rect": {"stretch": true}, "components": [{"type": "TapPanel"}]},
  {"name": "Note", "rect": {"anchor": [0.5, 0.3], "size": [600, 80]},
   "components": [{"type": "Text", "text": "上の画面"}]}]}]})";

// Gives each test a driver with two streams: `out` takes what commands print, `err` takes the
// failure line that runScript writes. Tests either run whole scripts through `script` or single
// commands through `execute`, which hands its reason back in a string.
class DriverTest : public kigyo::test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        eng::ScreenRegistry::registerLayout("Menu", kMenu);
        eng::ScreenRegistry::registerLayout("Cover", kCover);
    }
    // The load is only requested here, so one frame is stepped to let the screen appear before a
    // test looks up its objects. Screens add up: opening "Cover" after "Menu" leaves both in
    // place.
    void open(const char* screen) {
        eng::Screens::loadAsync(screen);
        driver.stepFrames(1);
    }
    // Takes the object's name from the layout, not the button's label. The result of the lookup is
    // dereferenced unchecked, so the screen must be open already.
    eng::Button* button(const char* name) { return eng::World::find(name)->getComponent<eng::Button>(); }
    // Runs a script; returns the exit code and leaves the error text in `err`.
    int script(const std::string& text) {
        std::istringstream in(text);
        return driver.runScript(in, err);
    }
    // Must stay declared before `driver`: members are built in declaration order, and the driver
    // is given `out` at construction.
    std::ostringstream out, err;
    eng::Driver driver{out};
};

// Asks the engine to quit at its third frame, as a closed window or SIGTERM does.
class QuitSoon : public eng::Component {
public:
    void update(float) override {
        // The test for equality makes the request once, on the third update, and not again on
        // later frames.
        if (++frames_ == 3) eng::Engine::current().requestQuit();
    }

private:
    int frames_ = 0;
};

TEST_F(DriverTest, AQuitRequestEndsTheScriptAtTheFrameItCameIn) {
    const struct {
        const char* script;
    } cases[] = {{"frames 100000\nframes 1\n"}, {"idle\nframes 1\n"}, {"advance\n"}};
    for (const auto& c : cases) {
        // Resets and initialises the engine for every case, so that the quit request and the
        // Quitter object of one case do not carry over into the next.
        eng::resetAll();
        auto& engine = eng::Engine::current();
        engine.init(eng::makeHeadlessBackend());
        const std::uint64_t start = engine.frameCount();
        eng::World::create("Quitter").addComponent<QuitSoon>();
        err.str("");
        EXPECT_EQ(script(c.script), 1) << c.script;
        EXPECT_EQ(err.str(), "line 1: the game was asked to quit; the rest of the script is not run\n")
            << c.script;
        // Measured from `start`, so the bound covers just the frames of this script: the three
        // updates that lead to the request, and none after it.
        EXPECT_LE(engine.frameCount() - start, 3u) << c.script;
    }
}

TEST_F(DriverTest, ScriptsSkipCommentsAndStopAtTheFirstFailureWithItsLine) {
    struct Case {
        std::string script;
        int code;
        std::string error;
    };
    const Case cases[] = {
        {"# a comment\n\nframes 2   # two frames\n", 0, ""},
        {"frames 1\nfly away\nframes 1\n", 1, "line 2: unknown command \"fly\""},
        {"frames x\n", 1, "line 1: frames needs a whole number of frames"},
        {"walk 1\n", 1, "line 1: walk needs two numbers, X and Z"},
        {"enter Bar\n", 1, "line 1: not available: the game has no buildings to enter"},
        {"screenshot shot.png\n", 1, "line 1: screenshot needs the window backend; this run has none"},
        {"measure\n", 1, "line 1: measure needs a command to run"},
        {"measure fly\n", 1, "line 1: unknown command \"fly\""},
    };
    for (const Case& c : cases) {
        err.str("");
        EXPECT_EQ(script(c.script), c.code) << c.script;
        // A script that succeeds must leave the error stream empty, without even a line end.
        EXPECT_EQ(err.str(), c.error.empty() ? "" : c.error + "\n") << c.script;
    }
    // The cases share one engine, so their frames add up: 2 from the first script and 1 from the
    // line before "fly away". The "frames 1" after that failure would make it 4.
    EXPECT_EQ(eng::Engine::current().frameCount(), 3u) << "nothing runs after a failing line";
}

TEST_F(DriverTest, MeasureReportsTheFramesItsCommandRanAndTheMemory) {
    ASSERT_EQ(script("measure frames 7\n"), 0) << err.str();
    std::istringstream line(out.str());
    std::string word, unit;
    unsigned frames = 0;
    double cpu = -1, peak = -1, now = -1;
    // Reads the start of the report in order: the word "measure:", the frame count, its unit and
    // the CPU figure.
    line >> word >> frames >> unit >> cpu;
    EXPECT_EQ(word, "measure:");
    EXPECT_EQ(frames, 7u);
    EXPECT_GE(cpu, 0.0);
    const std::string text = out.str();
    const auto memory = text.find("memory ");
    ASSERT_NE(memory, std::string::npos) << text;
    // The 7 skips "memory " itself, space included. What follows is read as the current figure,
    // its unit, one word and the peak.
    std::istringstream(text.substr(memory + 7)) >> now >> unit >> word >> peak;
    EXPECT_GT(now, 1.0) << text;
    EXPECT_GE(peak, now) << text;
}

TEST_F(DriverTest, TapFindsExactlyOneShownButtonByPartOfItsLabel) {
    open("Menu");
    int go = 0, back = 0;
    button("Go")->onClick.addListener([&go] { ++go; });
    button("Back")->onClick.addListener([&back] { ++back; });
    std::string why;
    EXPECT_TRUE(driver.execute("tap 次へ", why)) << why;
    EXPECT_EQ(go, 1);
    EXPECT_EQ(back, 0);
    EXPECT_FALSE(driver.execute("tap 終わる", why));
    EXPECT_EQ(why, "no shown button has a label containing \"終わる\"");
    // Now both labels contain "次へ", so the same command that worked above is ambiguous and must
    // fail instead of picking one.
    button("Back")->setLabel("次へ戻る");
    EXPECT_FALSE(driver.execute("tap 次へ", why));
    EXPECT_NE(why.find("several shown buttons"), std::string::npos) << why;
    button("Go")->setInteractable(false);
    // "進む" occurs only in Go's label, so the refusal comes from the disabled button and not from a
    // second match.
    EXPECT_FALSE(driver.execute("tap 進む", why));
    EXPECT_NE(why.find("not interactable"), std::string::npos) << why;
}

TEST_F(DriverTest, ACoveredButtonIsNotTappedButTheCoverIs) {
    open("Menu");
    open("Cover");
    int go = 0, panel = 0;
    button("Go")->onClick.addListener([&go] { ++go; });
    eng::World::find("Panel")->getComponent<eng::TapPanel>()->onTap.addListener([&panel] { ++panel; });
    std::string why;
    EXPECT_FALSE(driver.execute("tap 次へ", why));
    EXPECT_NE(why.find("covered"), std::string::npos) << why;
    EXPECT_TRUE(driver.execute("tap-screen", why)) << why;
    EXPECT_TRUE(driver.execute("tap-object Panel", why)) << why;
    EXPECT_EQ(go, 0);
    // One tap from tap-screen and one from tap-object; the refused tap on the button must not
    // reach the panel either.
    EXPECT_EQ(panel, 2);
}

TEST_F(DriverTest, ScreenListsTheTopmostScreenFirstAndExpectSeesPlainText) {
    open("Menu");
    open("Cover");
    std::string why;
    ASSERT_TRUE(driver.execute("screen", why));
    // Within a screen the texts follow the layout's order. The title appears without its colour
    // tags, and the empty input field adds no line.
    EXPECT_EQ(out.str(), "[Cover] 上の画面\n[Menu] メニュー\n[Menu] 次へ進む\n[Menu] 戻る\n");
    EXPECT_TRUE(driver.execute("expect メニュー", why)) << "markup is not part of the shown text";
    EXPECT_FALSE(driver.execute("expect 設定", why));
    EXPECT_EQ(why, "\"設定\" is not shown");
}

TEST_F(DriverTest, TypeGoesToTheFocusedField) {
    open("Menu");
    std::string why;
    EXPECT_FALSE(driver.execute("type K井", why));
    EXPECT_EQ(why, "no input field has the focus");
    auto* field = eng::World::find("Name")->getComponent<eng::InputField>();
    // Focus is set directly, so the test depends on no tap. The text typed next has five
    // characters, space included, which fits the field's limit of 8.
    eng::Input::setFocus(field);
    EXPECT_TRUE(driver.execute("type K井 太郎", why)) << why;
    EXPECT_EQ(field->text(), "K井 太郎");
}

TEST_F(DriverTest, SetPrefStoresIntegersRealsAndTexts) {
    std::string why;
    ASSERT_TRUE(driver.execute("set-pref tutorial 3", why));
    ASSERT_TRUE(driver.execute("set-pref ReadSpeed 0.02", why));
    // Everything after the key is the value, so the space stays in the stored text.
    ASSERT_TRUE(driver.execute("set-pref Who K井 太郎", why));
    // The fallback of -1 differs from the stored number, so a pref that was not stored, or not as
    // an integer, shows up as a failure.
    EXPECT_EQ(eng::Prefs::getInt("tutorial", -1), 3);
    EXPECT_FLOAT_EQ(eng::Prefs::getFloat("ReadSpeed", -1), 0.02f);
    EXPECT_EQ(eng::Prefs::getString("Who"), "K井 太郎");
    EXPECT_FALSE(driver.execute("set-pref", why));
}

TEST_F(DriverTest, AdvancePrintsEveryPageUntilTheGameWaitsForTheChoice) {
    int page = 0;
    const std::vector<std::pair<std::string, std::string>> pages{{"T口", "おはよう。\n今日も頼むぞ"},
                                                                 {"K井", "はい"}};
    // The source, each page's tap and the wait condition share `page`. A tap raises it by one; at
    // 2 the source has no page left and the condition turns true, which ends `advance`.
    driver.addPageSource([&]() -> std::optional<eng::Driver::Page> {
        if (page >= int(pages.size())) return std::nullopt;
        return eng::Driver::Page{pages[page].first, pages[page].second, [&page] { ++page; }};
    });
    bool choiceShown = false;
    driver.addWaitCondition("choice", [&] { return choiceShown || page == int(pages.size()); });
    std::string why;
    ASSERT_TRUE(driver.execute("advance", why)) << why;
    // A line break inside a page is printed as a backslash and an n, so each page stays on one
    // line of the transcript.
    EXPECT_EQ(out.str(), "> T口: おはよう。\\n今日も頼むぞ\n> K井: はい\n");
    EXPECT_EQ(page, 2);
}

TEST_F(DriverTest, IdleWaitsForTheGameAndGivesUpAfterItsLimit) {
    int frames = 0;
    driver.addWaitCondition("ready", [&frames] { return eng::Engine::current().frameCount() >= 10; });
    // Reports "not busy" whenever asked, so it does not hold `idle` back; the wait lasts until
    // "ready" turns true at frame 10.
    driver.addBusyCondition("count", [&frames] {
        ++frames;
        return false;
    });
    std::string why;
    ASSERT_TRUE(driver.execute("idle", why)) << why;
    EXPECT_GE(eng::Engine::current().frameCount(), 10u);
    // Leaves two frames of slack, so `idle` must return soon after the condition holds.
    EXPECT_LE(eng::Engine::current().frameCount(), 12u);

    // "ready" still holds by now, so this condition alone keeps `idle` waiting until it gives up
    // with the limit in its message.
    driver.addBusyCondition("forever", [] { return true; });
    EXPECT_FALSE(driver.execute("idle", why));
    EXPECT_NE(why.find("20000 frames"), std::string::npos) << why;
}

TEST_F(DriverTest, StateHoldsTheProvidersThePrefsTheScreensAndOnlyWarnings) {
    open("Menu");
    driver.addStateProvider("date", [] { return eng::Json::array({1, 2}); });
    // A provider that throws must not spoil the whole state: its entry becomes an object with the
    // exception's text under "error", and the other entries are still filled.
    driver.addStateProvider("player", []() -> eng::Json { throw std::runtime_error("no player yet"); });
    eng::Prefs::setInt("tutorial", 3);
    eng::Log::info("just saying");
    eng::Log::warning("look out");
    const eng::Json s = driver.state();
    EXPECT_EQ(s["date"], eng::Json::array({1, 2}));
    EXPECT_EQ(s["player"]["error"], "no player yet");
    EXPECT_EQ(s["prefs"]["tutorial"], 3);
    EXPECT_EQ(s["screens"], eng::Json::array({"Menu"}));
    // The info line is left out, so the warning is the single entry and sits at index 0.
    ASSERT_EQ(s["log"].size(), 1u);
    EXPECT_EQ(s["log"][0]["text"], "look out");
}

TEST_F(DriverTest, HooksAnswerForTheGame) {
    std::vector<std::string> seen;
    // A hook gets the words after the command as unparsed strings. An empty return means success;
    // other text makes the command fail with that text as the reason, as "enter" shows below.
    driver.setHook("walk", [&seen](const std::vector<std::string>& args) {
        seen = args;
        return std::string();
    });
    driver.setHook("enter",
                   [](const std::vector<std::string>&) { return std::string("not available: closed"); });
    std::string why;
    EXPECT_TRUE(driver.execute("walk 1.5 -2", why)) << why;
    EXPECT_EQ(seen, (std::vector<std::string>{"1.5", "-2"}));
    EXPECT_FALSE(driver.execute("enter Bar", why));
    EXPECT_EQ(why, "not available: closed");
}

} // namespace
