// The scripts the autoplayer's strategies read in a seeded year of play. The committed list holds
// those known to be read by it; a script that drops out means some play no longer reaches it.
// Rewrite the list (after checking why) with KIGYO_WRITE_REACHED_SCRIPTS=1.
#include "app/game_boot.hpp"
#include "autoplay/auto_player.hpp"
#include "engine/core/engine.hpp"
#include "platform/headless/headless_backend.hpp"
#include "support/game_test.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

namespace {

constexpr const char* kListFile = KIGYO_TEST_FIXTURES "/autoplay/reached_scripts.txt";
constexpr int kHalfDays = 480; // a game year: long enough that the random presses saturate

class ScriptCoverageTest : public kigyo::test::GameTest {
protected:
    // The scripts every strategy together read in a year played with `seed`.
    std::set<std::string> readWith(unsigned seed) {
        std::set<std::string> read;
        for (std::string_view name : autoplay::StrategyNames()) {
            eng::Engine::current().setFast(true); // as the autoplayer plays, undrawn
            dynamic_cast<eng::HeadlessBackend&>(eng::Engine::current().backend()).setDrawing(false);
            GameBoot::Start();
            autoplay::AutoPlayer player(*autoplay::FindStrategy(name), seed);
            EXPECT_TRUE(player.Play(kHalfDays)) << name << ": " << player.Failure() << "\n" << player.Tail();
            read.insert(player.coverage().Played().begin(), player.coverage().Played().end());
            catalogued_ = player.coverage().All().size();
            GameTest::TearDown();
            GameTest::SetUp();
        }
        return read;
    }
    std::size_t catalogued_ = 0;
};

TEST_F(ScriptCoverageTest, TheStrategiesStillReadEveryScriptTheyReached) {
    const std::set<std::string> read = readWith(5);
    EXPECT_EQ(catalogued_, 175u);
    if (const char* write = std::getenv("KIGYO_WRITE_REACHED_SCRIPTS"); write && std::string(write) == "1") {
        // Only what a second seed reads too: the floor must not hang on one run's luck.
        const std::set<std::string> again = readWith(6);
        std::ofstream out(kListFile);
        for (const std::string& path : read)
            if (again.count(path)) out << path << "\n";
    }
    std::ifstream in(kListFile);
    ASSERT_TRUE(in) << kListFile;
    std::size_t listed = 0;
    for (std::string path; std::getline(in, path);) {
        if (path.empty()) continue;
        ++listed;
        EXPECT_TRUE(read.count(path)) << path << " is no longer read";
    }
    EXPECT_GT(listed, 30u) << "the list is the floor of what a year of play reads";
}

} // namespace
