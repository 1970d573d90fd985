/*
 * Runs the POSIX platform layer against the real environment and file system: where the data
 * folder lies, which paths can be read or newly written, and where the running program is. The
 * folder cases change process-wide environment variables through a scoped guard, so each row
 * starts from the values the process had before. The file cases work in a temporary folder that is
 * removed at the end of the test.
 */
#include "platform/posix/posix_system.hpp"
#include "support/game_test.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets or clears an environment variable for one scope, then puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied before setenv runs, because the pointer from getenv may no
        // longer be valid once the variable changes. A null `value` clears the variable, which
        // differs from setting it to "".
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    // Only the pointer is kept and the destructor uses it again, so the name must outlive the
    // guard; string literals do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(PosixSystem, TheDataFolderFollowsTheXdgRules) {
    struct Case {
        const char* name;
        const char* xdg;
        const char* home;
        std::filesystem::path expected; // relative: below the working folder
    };
    for (const Case& c :
         {Case{"XDG_DATA_HOME wins", "/xdg/data", "/home/p", "/xdg/data/app"},
          Case{"a relative XDG_DATA_HOME is ignored", "rel/data", "/home/p", "/home/p/.local/share/app"},
          Case{"an empty one too", "", "/home/p", "/home/p/.local/share/app"},
          Case{"no home: the working folder", nullptr, nullptr, "app-data"}}) {
        SCOPED_TRACE(c.name);
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg), home("HOME", c.home);
        const auto expected =
            c.expected.is_absolute() ? c.expected : std::filesystem::current_path() / c.expected;
        EXPECT_EQ(eng::PosixSystem().defaultDataFolder("app"), expected);
    }
}

TEST(PosixSystem, ReadsOnlyRegularFilesAndNeverWaitsOnAPipe) {
    const auto dir = kigyo::test::makeTempDir();
    // Nobody opens this pipe for writing, so a plain blocking open for reading would hang the test
    // instead of failing it.
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    eng::PosixSystem sys;
    std::string why;
    ASSERT_TRUE(sys.writeNewFile(dir / "file", "content", why)) << why;
    EXPECT_FALSE(sys.writeNewFile(dir / "file", "again", why)) << "a new file must not exist yet";
    EXPECT_EQ(sys.readFile(dir / "file", 100), "content");
    // Joining the empty name gives the folder itself, so this row covers reading a directory.
    for (const char* name : {"pipe", "missing", ""}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(sys.readFile(dir / name, 100).has_value());
    }
    EXPECT_EQ(sys.kind(dir / "pipe"), eng::PathKind::Other);
    std::filesystem::remove_all(dir);
}

TEST(PosixSystem, FindsTheProgramsOwnFolder) {
    const auto folder = eng::PosixSystem().programFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(std::filesystem::exists(folder / "kigyo_tests"));
}

} // namespace
