// The kigyo program itself, run as a separate process the way scripts and players run it.
#include "app/game_log.hpp"
#include "engine/base/json.hpp"
#include "engine/core/engine.hpp"
#include "engine/io/files.hpp"
#include "persistence/crypt.hpp"
#include "platform/headless/headless_backend.hpp"
#include "support/game_test.hpp"
#ifdef KIGYO_HAVE_SDL
#include "platform/sdl/can_open_window.hpp"
#endif

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace {

// The code stays -1 when the process did not exit by itself, a value no exit code can have.
struct Outcome {
    int code = -1;
    std::string out;
    std::string err;
};

// Each test has a temporary folder of its own that holds the program's streams, scripts and data,
// so the runs within one test can share a save and those of different tests do not.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = kigyo::test::makeTempDir("kigyo-program");
        eng::Engine::current().init(eng::makeHeadlessBackend()); // for reading the outputs
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Goes through the shell, so a caller has to quote the paths it puts into args. The call
    // returns after the program has ended, and the streams are copied into the result, because the
    // next run overwrites the three files.
    Outcome run(const std::string& args, const std::string& stdinText = "") {
        const auto in = dir / "stdin.txt", out = dir / "stdout.txt", err = dir / "stderr.txt";
        // The unnamed stream is closed at the end of this statement, so the text is written out
        // before the program starts to read it.
        std::ofstream(in) << stdinText;
        const std::string cmd = std::string("'") + KIGYO_BINARY + "' " + args + " <'" + in.string() + "' >'" +
                                out.string() + "' 2>'" + err.string() + "'";
        Outcome r;
        const int status = std::system(cmd.c_str());
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = *eng::files::readAll(out);
        r.err = *eng::files::readAll(err);
        return r;
    }
    // The same seed and data folder each time: a second run in a test goes on from what the first
    // one saved.
    std::string headless() const {
        return "--headless --seed 7 --assets '" + std::string(KIGYO_TEST_ASSETS) + "' --data-dir '" +
               (dir / "data").string() + "'";
    }
    std::filesystem::path dir;
};

TEST_F(ProgramTest, AScriptReachesTheGameAndTheDateIsKeptAcrossRuns) {
    // A new player names themself (the offered name) and declines the tutorial.
    const std::string script =
        "set-pref tutorial 3\nidle\ntap スタート\nidle\ntap 決定\nidle\ntap はい\nidle\n"
        "tap いいえ\nidle\nexpect 火水木金\nstate\n";
    std::ofstream(dir / "play.txt") << script;
    const Outcome first = run(headless() + " --commands '" + (dir / "play.txt").string() + "'");
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_NE(first.out.find(R"("date":[{"Num":0,"State":0},{"Num":1,"State":1})"), std::string::npos)
        << first.out;

    // The game's own paths begin with data as well, so the name occurs twice below the test's
    // folder.
    const auto day = eng::files::readAll(dir / "data" / "data" / "day" / "day-data.json");
    ASSERT_TRUE(day);
    // The file is encrypted, so it is decrypted first; rfind from position 0 then tests for a
    // prefix, here the start of the day list.
    EXPECT_EQ(Crypt::Decrypt(*day).rfind(R"({"DayData":[)", 0), 0u);

    // Standard input works as the script, and the second run starts where the first stopped
    // (the name is kept: the title goes straight to the game).
    const Outcome second = run(headless() + " --commands -", "idle\ntap スタート\nidle\nexpect 火水木金\n");
    EXPECT_EQ(second.code, 0) << second.err;
}

TEST_F(ProgramTest, TheDebugFlagOpensTheDataEditorWhoseMoneyTheStatusShows) {
    // A new player to the town, through the morning's work, then the action menu only.
    const std::string town = "set-pref tutorial 3\nidle\ntap スタート\nidle\ntap 決定\nidle\ntap はい\nidle\n"
                             "tap いいえ\nidle\nadvance\ntap アクション\n";
    // The status screen is opened after the editor is closed, so the amount must have reached the
    // player's data and not just the editor's message.
    const Outcome debug =
        run(headless() + " --debug --commands -",
            town + "tap データ操作\nidle\nchoose EditTarget 所持金\ntap-object EditValue\n"
                   "type 2345678\ntap 反映する\nexpect 所持金を2,345,678にした\ntap 閉じる\n"
                   "idle\ntap アクション\ntap ステータス\nidle\nexpect 2,345,678\nstate\n");
    EXPECT_EQ(debug.code, 0) << debug.err;
    EXPECT_NE(debug.out.find(R"("errorLog":[{"Time":)"), std::string::npos)
        << "the first run's missing files are in the error log\n"
        << debug.out;

    // The next start without the flag: the name is kept, the money too, the entry is gone.
    const Outcome plain =
        run(headless() + " --commands -",
            "idle\ntap スタート\nidle\nadvance\nexpect 所持金：2,345,678円\ntap アクション\n"
            "expect ステータス\ntap データ操作\n");
    // The expect ステータス before it proves that the action menu is open, so the failure of the eighth
    // and last command is down to the absent entry. A command that fails gives exit code 1.
    EXPECT_EQ(plain.code, 1);
    EXPECT_NE(plain.err.find("line 8: no shown button has a label containing \"データ操作\""),
              std::string::npos)
        << plain.err;
}

TEST_F(ProgramTest, AFailingCommandNamesItsLineAndTheExitCodeIsNotZero) {
    const Outcome r = run(headless() + " --commands -", "frames 1\nexpect 存在しない文字\nframes 1\n");
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.err.find("line 2: \"存在しない文字\" is not shown"), std::string::npos) << r.err;
}

TEST_F(ProgramTest, TheTerminalVersionKeepsTheLogOffTheTerminal) {
    // A first run logs missing-file warnings when the game screen comes up; the pages of the
    // morning work (its texts have four to six) are turned by bare Enters, and an Enter after
    // them only shows the screen again.
    std::string tty = headless();
    // Swaps the leading flag and keeps the seed, the assets and the data folder that follow it.
    tty.replace(0, std::string("--headless").size(), "--tty");
    // The line with a colon in front is a driver command, and six bare Enters follow the 2, enough
    // for the longest text. Standard error must stay empty while the log file holds the warning,
    // which shows that it was diverted and not lost.
    const Outcome r = run(tty, ":set-pref tutorial 3\n1\n1\n1\n2\n\n\n\n\n\n\nq\n");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("所持金："), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("[warning]"), std::string::npos) << r.out;
    const auto log = eng::files::readAll(dir / "data" / GameLog::FileName);
    ASSERT_TRUE(log);
    EXPECT_NE(log->find("[warning] 指定されたパスのJsonファイルがありませんでした。"), std::string::npos)
        << *log;
}

TEST_F(ProgramTest, AScriptedRunLogsToItsFileAsWellAsToStandardError) {
    const Outcome r =
        run(headless() + " --commands -", "set-pref tutorial 3\nidle\ntap スタート\nidle\ntap 決定\n"
                                          "idle\ntap はい\nidle\ntap いいえ\nidle\n");
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string warning = "[warning] 指定されたパスのJsonファイルがありませんでした。";
    EXPECT_NE(r.err.find(warning), std::string::npos) << r.err;
    const auto log = eng::files::readAll(dir / "data" / GameLog::FileName);
    ASSERT_TRUE(log);
    EXPECT_NE(log->find(warning), std::string::npos) << *log;
}

TEST_F(ProgramTest, AKilledTerminalGameLeavesItsLog) {
    // The game waits at its prompt with more input to come; it is killed there, as a crash
    // would end it, and the warnings it logged on the way are in the file all the same.
    std::string tty = headless();
    tty.replace(0, std::string("--headless").size(), "--tty");
    // The sleep holds the pipe open for 5 seconds, so the game is still waiting for input when
    // timeout kills it after 3; without it the game would meet the end of its input first. KILL
    // cannot be caught, so the log has to be written as the game goes along.
    const std::string cmd =
        "(printf ':set-pref tutorial 3\\n1\\n1\\n1\\n2\\n'; sleep 5) | timeout -s KILL 3 '" +
        std::string(KIGYO_BINARY) + "' " + tty + " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "killed, not quit";
    const auto log = eng::files::readAll(dir / "data" / GameLog::FileName);
    ASSERT_TRUE(log);
    EXPECT_NE(log->find("[warning] 指定されたパスのJsonファイルがありませんでした。"), std::string::npos)
        << *log;
}

#ifdef KIGYO_HAVE_SDL
TEST_F(ProgramTest, SigtermEndsAWindowScriptAtOnce) {
    if (!eng::sdl::canOpenWindow()) GTEST_SKIP() << "no display to open a window on";
    // A script of about an hour of frames; SIGTERM two seconds in ends it, not the script's end.
    std::ofstream(dir / "long.txt") << "frames 100000\nframes 1\n";
    const auto err = dir / "err.txt";
    // This text ends up between double quotes for sh -c. Escaping the dollar signs keeps the outer
    // shell from filling in $! and $pid, which only the inner one knows. The closing wait makes
    // the game's exit status that of the whole command.
    const std::string cmd = "'" + std::string(KIGYO_BINARY) + "' --assets '" + KIGYO_TEST_ASSETS +
                            "' --data-dir '" + (dir / "data").string() + "' --commands '" +
                            (dir / "long.txt").string() + "' 2>'" + err.string() +
                            "' & pid=\\$!; sleep 2; kill -TERM \\$pid; wait \\$pid";
    const auto start = std::chrono::steady_clock::now();
    const int status = std::system(("timeout 60 sh -c \"" + cmd + "\"").c_str());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    // Code 1 means that the game took the signal and left in its own way; death by SIGTERM would
    // come back from wait as 128 + 15 = 143.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    EXPECT_NE(eng::files::readAll(err)->find("line 1: the game was asked to quit"), std::string::npos)
        << *eng::files::readAll(err);
}
#endif

TEST_F(ProgramTest, FlagsWithoutAGame) {
    const Outcome version = run("--version");
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out.rfind("kigyo ", 0), 0u);

    const Outcome window = run("--can-open-window");
#ifdef KIGYO_HAVE_SDL
    EXPECT_EQ(window.code, eng::sdl::canOpenWindow() ? 0 : 1);
#else
    EXPECT_EQ(window.code, 1);
#endif
    // The answer is the exit code alone; both streams stay empty.
    EXPECT_EQ(window.out + window.err, "");

    const Outcome unknown = run("--fly");
    EXPECT_EQ(unknown.code, 2);
    EXPECT_NE(unknown.err.find("unknown option '--fly'"), std::string::npos);

    // The check of --fast against the mode wins over --version, so this is a usage error with code
    // 2.
    const Outcome fastWindow = run("--fast --version");
    EXPECT_EQ(fastWindow.code, 2);
    EXPECT_NE(fastWindow.err.find("--fast needs --headless or --tty"), std::string::npos) << fastWindow.err;

    const Outcome plain = run(headless() + " --frames 120 --offline --fast");
    EXPECT_EQ(plain.code, 0) << plain.err;
}

TEST_F(ProgramTest, WithoutXdgDataHomeAndHomeTheDataGoesToTheWorkingFolderWithAWarning) {
    const std::filesystem::path here = dir / "here";
    std::filesystem::create_directories(here);
    // env -i starts the program with an empty environment, which removes XDG_DATA_HOME and HOME
    // together, and no --data-dir is passed. run() is not used because the program has to start in
    // another working folder.
    const std::string cmd = "cd '" + here.string() + "' && env -i '" + KIGYO_BINARY +
                            "' --headless --frames 1 --assets '" + KIGYO_TEST_ASSETS + "' 2>'" +
                            (dir / "stderr.txt").string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_TRUE(std::filesystem::is_directory(here / "kigyo-data"));
    EXPECT_NE(eng::files::readAll(dir / "stderr.txt")
                  ->find("the data folder is in the working folder: " + (here / "kigyo-data").string()),
              std::string::npos);
}

} // namespace

TEST_F(ProgramTest, TheAutoplayerPlaysAYearPrintsItsTimelineAndWritesItsReport) {
    const auto report = dir / "report.json";
    const Outcome played = run("--autoplay gambler --seed 2 --assets '" + std::string(KIGYO_TEST_ASSETS) +
                               "' --report '" + report.string() + "'");
    ASSERT_EQ(played.code, 0) << played.out << played.err;
    EXPECT_NE(played.out.find("autoplay gambler, seed 2: "), std::string::npos) << played.out;
    EXPECT_NE(played.out.find("scripts read: "), std::string::npos) << played.out;
    const eng::Json j = eng::Json::parse(*eng::files::readAll(report));
    EXPECT_EQ(j["strategy"], "gambler");
    EXPECT_GE(j["halfDays"].get<int>(), 480);
    EXPECT_TRUE(j["failure"].is_null());
    EXPECT_FALSE(j["money"].empty());

    // An unknown strategy is a usage error like an unknown option, code 2, and the message lists
    // names that exist.
    const Outcome unknown = run("--autoplay cheater");
    EXPECT_EQ(unknown.code, 2);
    EXPECT_NE(unknown.err.find("no strategy 'cheater'; there are employee-bar"), std::string::npos)
        << unknown.err;
}
