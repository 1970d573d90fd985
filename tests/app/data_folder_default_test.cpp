// Where the data goes without --data-dir, and that a fallback is never silent.
#include "app/data_folder_default.hpp"
#include "engine/base/log.hpp"
#include "engine/io/files.hpp"
#include "support/game_test.hpp"

#include <gtest/gtest.h>

namespace kigyo::test {
namespace {

using DataFolderDefaultTest = GameTest;

TEST_F(DataFolderDefaultTest, WithoutXdgOrHomeTheAccountsHomeThenTheWorkingFolderAndAWarning) {
    const struct {
        const char *xdg, *home, *account;
        // Set only in the rows where neither variable has a value; the other rows compare against
        // the engine's own default root.
        std::filesystem::path folder; // empty: the engine's rule
    } cases[] = {
        {"/x", "", "/acct", {}},
        {"", "/h", "/acct", {}},
        {"", "", "/acct", "/acct/.local/share/kigyo"},
        {"", "", "", std::filesystem::current_path() / "kigyo-data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.xdg) + "|" + c.home + "|" + c.account);
        // Each row is judged by its own messages, not by a warning from the row before.
        eng::Log::clear();
        const std::filesystem::path chosen = DataFolderDefault::Choose(c.xdg, c.home, c.account);
        EXPECT_EQ(chosen, c.folder.empty() ? eng::DataFolder::defaultRoot() : c.folder);
        // Compares two booleans, so the warning must appear in the fallback rows and stay away in
        // the others. For the third row it has to name /acct/.local/share/kigyo.
        EXPECT_EQ(
            eng::Log::contains("neither XDG_DATA_HOME nor HOME is set: the data folder is " + chosen.string(),
                               eng::LogLevel::Warning),
            !c.folder.empty());
    }
}

} // namespace
} // namespace kigyo::test
