// The terminal's log goes to the first folder that can hold it.
#include "app/terminal_log.hpp"
#include "support/fresh_game.hpp"

#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

class TerminalLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = kigyo::test::makeTempDir("kigyo-log");
        std::ofstream(root / "file") << "x";
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

TEST_F(TerminalLogTest, AnUnusableDataFolderSendsTheLogToTheNextPlace) {
    // A file where a folder should be stands for a data folder that cannot be written.
    const fs::path blocked = root / "file" / "kigyo";
    EXPECT_EQ(TerminalLog::Choose({blocked, root / "state"}), root / "state" / TerminalLog::FileName);
    EXPECT_EQ(TerminalLog::Choose({root / "data", root / "state"}), root / "data" / TerminalLog::FileName);
    EXPECT_EQ(TerminalLog::Choose({blocked, root / "file" / "cache"}), fs::path()) << "then standard error";
}

TEST_F(TerminalLogTest, TheStateAndCacheFoldersFollowTheDataFolder) {
    ::setenv("XDG_STATE_HOME", (root / "s").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (root / "c").c_str(), 1);
    EXPECT_EQ(TerminalLog::Places(root / "d"),
              (std::vector<fs::path>{root / "d", root / "s" / "kigyo", root / "c" / "kigyo"}));
    ::unsetenv("XDG_STATE_HOME");
    ::unsetenv("XDG_CACHE_HOME");
}

} // namespace
