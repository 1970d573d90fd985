// The scripts the autoplayer's strategies read in a short seeded run. The committed list holds
// those known to be read by it; a script that drops out means some play no longer reaches it.
// Rewrite the list (after checking why) with KIGYO_WRITE_REACHED_SCRIPTS=1.
#include "app/game_boot.hpp"
#include "autoplay/auto_player.hpp"
#include "engine/core/engine.hpp"
#include "support/game_test.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

namespace {

constexpr const char* kListFile = KIGYO_TEST_FIXTURES "/autoplay/reached_scripts.txt";
constexpr int kHalfDays = 60;

class ScriptCoverageTest : public kigyo::test::GameTest {};

TEST_F(ScriptCoverageTest, TheStrategiesStillReadEveryScriptTheyReached) {
    std::set<std::string> read;
    std::size_t catalogued = 0;
    for (std::string_view name : autoplay::StrategyNames()) {
        eng::Engine::current().setFast(true); // as the autoplayer plays
        GameBoot::Start();
        autoplay::AutoPlayer player(*autoplay::FindStrategy(name), 5);
        ASSERT_TRUE(player.Play(kHalfDays)) << name << ": " << player.Failure() << "\n" << player.Tail();
        read.insert(player.coverage().Played().begin(), player.coverage().Played().end());
        catalogued = player.coverage().All().size();
        GameTest::TearDown();
        GameTest::SetUp();
    }
    EXPECT_EQ(catalogued, 175u);
    if (const char* write = std::getenv("KIGYO_WRITE_REACHED_SCRIPTS"); write && std::string(write) == "1") {
        std::ofstream out(kListFile);
        for (const std::string& path : read)
            out << path << "\n";
    }
    std::ifstream in(kListFile);
    ASSERT_TRUE(in) << kListFile;
    std::size_t listed = 0;
    for (std::string path; std::getline(in, path);) {
        if (path.empty()) continue;
        ++listed;
        EXPECT_TRUE(read.count(path)) << path << " is no longer read";
    }
    EXPECT_GT(listed, 30u) << "the list is the floor of what short play reads";
}

} // namespace
