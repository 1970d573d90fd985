// The game's log file: where it goes when the data folder cannot hold it, that every line is in
// the file as soon as it is logged, and that a log nobody can write still reaches stderr.
#include "app/game_log.hpp"
#include "engine/base/log.hpp"
#include "engine/core/engine.hpp"
#include "engine/io/files.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/headless/write_faults.hpp"
#include "support/fresh_game.hpp"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// Gives each test its own temporary root, with the state and cache folders inside it so the
// fallbacks stay off the user's real ones, and a headless backend whose writes can be made to
// fail.
class GameLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = kigyo::test::makeTempDir("kigyo-log");
        auto faults = std::make_unique<eng::WriteFaults>();
        // Taken before the move hands the object to the backend; disk only borrows it.
        disk = faults.get();
        eng::Engine::current().init(eng::makeHeadlessBackend(std::move(faults)));
        ::setenv("XDG_STATE_HOME", (root / "state").c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (root / "cache").c_str(), 1);
    }
    void TearDown() override {
        // The sink and the echo are static settings, so they are put back before the folder goes
        // and do not carry over into the next test.
        eng::Log::setSink({});
        eng::Log::setEcho(true);
        ::unsetenv("XDG_STATE_HOME");
        ::unsetenv("XDG_CACHE_HOME");
        fs::remove_all(root);
    }
    // A file that cannot be read yields "(none)", which fails the search with a readable message.
    static std::string read(const fs::path& file) { return eng::files::readAll(file).value_or("(none)"); }

    fs::path root;
    eng::WriteFaults* disk = nullptr;
};

TEST_F(GameLogTest, ThePlacesAreTheDataFolderThenTheStateAndCacheFolders) {
    EXPECT_EQ(GameLog::Places(root / "d"),
              (std::vector<fs::path>{root / "d", root / "state" / "kigyo", root / "cache" / "kigyo"}));
    ::unsetenv("XDG_STATE_HOME");
    ::unsetenv("XDG_CACHE_HOME");
    // With both variables unset the state folder, second in the list, is derived from HOME, so the
    // test needs an absolute one.
    const char* home = std::getenv("HOME");
    ASSERT_TRUE(home && *home == '/');
    EXPECT_EQ(GameLog::Places(root / "d")[1], fs::path(home) / ".local" / "state" / "kigyo");
}

TEST_F(GameLogTest, EveryLineIsInTheFileAsItIsLoggedAndAnOldLogIsReplaced) {
    const fs::path data = root / "data";
    fs::create_directories(data);
    // The temporary stream closes at the end of the statement, so the old text is on disk before
    // Open runs.
    std::ofstream(data / GameLog::FileName) << "the last run's log\n";
    // Logged before Open, yet expected in the file: earlier lines have to be carried over.
    eng::Log::warning("before the file was open");
    ASSERT_EQ(GameLog::Open(data, false), data / GameLog::FileName);
    eng::Log::info("after it");
    const std::string log = read(data / GameLog::FileName);
    EXPECT_EQ(log.find("the last run's log"), std::string::npos) << log;
    EXPECT_NE(log.find("[warning] before the file was open\n"), std::string::npos) << log;
    EXPECT_NE(log.find("[info] after it\n"), std::string::npos) << "no buffer kept it back: " << log;
}

TEST_F(GameLogTest, AFullDataFolderSendsTheLogToTheStateFolder) {
    const fs::path data = root / "data";
    disk->failBelow(data);
    const fs::path file = GameLog::Open(data, true);
    EXPECT_EQ(file, root / "state" / "kigyo" / GameLog::FileName);
    eng::Log::warning("a save failed");
    const std::string log = read(file);
    EXPECT_NE(log.find("[warning] a save failed\n"), std::string::npos) << log;
    // The notice about the move is looked for in the log that was chosen, where a reader would
    // find it.
    EXPECT_NE(log.find("the data folder cannot hold the log; it is " + file.string()), std::string::npos)
        << log;
}

TEST_F(GameLogTest, APipeWhereTheLogShouldBeIsPassedOver) {
    const fs::path data = root / "data";
    fs::create_directories(data);
    // The folder itself accepts files; just the entry under the log's name is unsuitable, and that
    // is enough to move on to the next place.
    ASSERT_EQ(::mkfifo((data / GameLog::FileName).c_str(), 0600), 0);
    EXPECT_EQ(GameLog::Open(data, false), root / "state" / "kigyo" / GameLog::FileName)
        << "opened without a reader, a pipe would hang the start";
}

TEST_F(GameLogTest, WithNowhereToWriteTheLogStaysOnStandardErrorEvenForTheTerminal) {
    disk->failWrites();
    testing::internal::CaptureStderr();
    const fs::path file = GameLog::Open(root / "data", true);
    eng::Log::warning("a save failed");
    const std::string err = testing::internal::GetCapturedStderr();
    // An empty path is how Open reports that none of the places took the log.
    EXPECT_EQ(file, fs::path());
    EXPECT_NE(err.find("the log cannot be written to a file; it goes to standard error"), std::string::npos)
        << err;
    EXPECT_NE(err.find((root / "data" / GameLog::FileName).string()), std::string::npos)
        << "names what failed";
    EXPECT_NE(err.find("[warning] a save failed"), std::string::npos) << err;
}

TEST_F(GameLogTest, ALineRefusedWhenTheDiskFillsUpLaterGoesToStandardError) {
    const fs::path data = root / "data";
    ASSERT_EQ(GameLog::Open(data, true), data / GameLog::FileName);
    disk->failWrites();
    // Capturing starts after Open, so the text holds what the refused write sent there and nothing
    // from the start.
    testing::internal::CaptureStderr();
    eng::Log::warning("the disk filled up");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("[warning] the disk filled up"), std::string::npos)
        << "not lost, though the terminal's log goes to the file alone";
    // The same file takes lines again without a second Open.
    disk->heal();
    eng::Log::warning("room again");
    EXPECT_NE(read(data / GameLog::FileName).find("[warning] room again\n"), std::string::npos);
}

} // namespace
