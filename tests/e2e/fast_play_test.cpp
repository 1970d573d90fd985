// Fast play must change nothing but the time it takes: the same play, recorded at normal speed
// and replayed in fast mode, prints the same transcript and leaves the same files.
#include "engine/automation/driver.hpp"
#include "engine/core/engine.hpp"
#include "engine/io/files.hpp"
#include "engine/io/system.hpp"
#include "support/fresh_game.hpp"
#include "support/game_driving.hpp"
#include "support/half_day_player.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using kigyo::test::HalfDayPlayer;

struct Played {
    std::vector<std::string> lines;
    std::string transcript;
    std::map<std::string, std::string> files; // relative path -> content
    std::uint64_t frames = 0;
    std::string failure;
};

// One game on a fresh data folder, at normal speed or fast; `play` drives it.
template <class Play>
Played playGame(bool fast, const Play& play) {
    kigyo::test::FreshGame game;
    eng::Engine::current().setFast(fast);
    std::ostringstream out;
    eng::Driver driver{out};
    kigyo::test::bootGame(driver);
    HalfDayPlayer player(driver);
    if (!play(player)) {
        std::string ignored;
        driver.execute("screen", ignored);
    }
    Played p{player.lines(), out.str(), {}, eng::Engine::current().frameCount(), player.failure()};
    const fs::path root = eng::DataFolder::root();
    for (const auto& file : eng::Engine::current().system().listFiles(root, true))
        p.files[file.lexically_relative(root).generic_string()] = *eng::files::readAll(file);
    return p;
}

TEST(FastPlayTest, TheSamePlayInFastModeGivesTheSameTranscriptAndFiles) {
    // Past the first pay day (Monday of month 2).
    const Played normal =
        playGame(false, [](HalfDayPlayer& p) { return p.playTutorial() && p.play(44) && p.run("state"); });
    ASSERT_EQ(normal.failure, "") << normal.transcript;
    const Played fast = playGame(true, [&normal](HalfDayPlayer& p) {
        for (const auto& line : normal.lines)
            if (!p.run(line)) return false;
        return true;
    });
    ASSERT_EQ(fast.failure, "") << fast.transcript;
    EXPECT_EQ(fast.transcript, normal.transcript);
    EXPECT_EQ(fast.files, normal.files);
    EXPECT_GT(normal.files.size(), 3u) << "the play saved the game";
    // The fades and the text reveal took most of the frames at normal speed.
    EXPECT_LT(fast.frames * 5, normal.frames)
        << fast.frames << " fast frames, " << normal.frames << " normal";
}

} // namespace
