// Fast play must change nothing but the time it takes: the same play, recorded at normal speed
// and replayed in fast mode, prints the same transcript and leaves the same files.
#include "calendar/day_canvas_manager.hpp"
#include "calendar/day_data.hpp"
#include "engine/automation/driver.hpp"
#include "engine/core/engine.hpp"
#include "engine/io/files.hpp"
#include "engine/io/system.hpp"
#include "support/fresh_game.hpp"
#include "support/game_driving.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Played {
    std::vector<std::string> lines;
    std::string transcript;
    std::map<std::string, std::string> files; // relative path -> content
    std::uint64_t frames = 0;
    std::string failure;
};

int halfDaysPlayed() {
    if (!DayCanvasManager::Instance) return 0;
    const auto now = DayCanvasManager::Instance->NowTime();
    // time of day, day, week, month, year
    return now[0].Num + 2 * (now[1].Num + 5 * (now[2].Num + 4 * (now[3].Num + 12 * now[4].Num)));
}

// A first install through the tutorial: the morning talk, the city hall's topics, the bar.
const std::vector<std::string> kTutorial{"idle",      "tap スタート",
                                         "idle",      "tap 決定",
                                         "idle",      "tap はい",
                                         "idle",      "advance",
                                         "idle",      "enter GovernmentOffice",
                                         "advance",   "tap 起業について",
                                         "advance",   "tap 起業のメリット",
                                         "advance",   "tap 起業のデメリット",
                                         "advance",   "tap 起業の目安",
                                         "advance",   "tap 他に聞くことはない",
                                         "advance",   "idle",
                                         "enter Bar", "advance",
                                         "idle",      "screen"};

// What the recording player tries when no page is shown, in order: the plan of the half-day
// (rest, study or the bar in turn), the answers to what the half-day asks on the way, and the
// walk into the plan's building. Every tap comes before every walk, so a shown menu is answered.
std::vector<std::string> candidates(int halfDay) {
    struct Plan {
        std::string tap, building;
    };
    static const std::vector<Plan> plans{
        {"tap 休憩する", "enter House"}, {"tap 居酒屋に入る", "enter Bar"}, {"tap 勉強する", "enter House"}};
    const Plan& plan = plans[std::size_t(halfDay) % plans.size()];
    std::vector<std::string> lines{plan.tap};
    for (const char* answer :
         {"tap 技術力", "tap 一緒に稼ぎませんか", "tap 徹夜しない", "tap いいえ", "tap 家から出る"})
        lines.emplace_back(answer);
    lines.push_back(plan.building);
    return lines;
}

class FastPlay {
public:
    explicit FastPlay(bool fast) { eng::Engine::current().setFast(fast); }

    // Plays the tutorial, then `halfDays` half-days choosing from the candidates.
    Played record(int halfDays) {
        kigyo::test::bootGame(driver_);
        for (const auto& line : kTutorial)
            if (!run(line)) return finish();
        const int start = halfDaysPlayed();
        for (int turn = 0; turn < 20 * halfDays && halfDaysPlayed() - start < halfDays; ++turn) {
            if (driver_.currentPage()) {
                if (!run("advance")) return finish();
                continue;
            }
            bool moved = false;
            for (const auto& line : candidates(halfDaysPlayed()))
                if (tryLine(line)) {
                    moved = run("idle");
                    break;
                }
            if (!moved) {
                played_.failure = "no candidate fits at turn " + std::to_string(turn);
                return finish();
            }
        }
        if (halfDaysPlayed() - start < halfDays)
            played_.failure = "the play did not get through its half-days";
        run("state");
        return finish();
    }

    // Plays exactly the given lines.
    Played replay(const std::vector<std::string>& lines) {
        kigyo::test::bootGame(driver_);
        for (const auto& line : lines)
            if (!run(line)) break;
        return finish();
    }

private:
    bool tryLine(const std::string& line) {
        std::string why;
        if (!driver_.execute(line, why)) return false;
        played_.lines.push_back(line);
        return true;
    }
    bool run(const std::string& line) {
        std::string why;
        played_.lines.push_back(line);
        if (driver_.execute(line, why)) return true;
        played_.failure = line + ": " + why;
        return false;
    }
    Played finish() {
        std::string ignored;
        if (!played_.failure.empty()) driver_.execute("screen", ignored);
        played_.transcript = out_.str();
        played_.frames = eng::Engine::current().frameCount();
        const fs::path root = eng::DataFolder::root();
        for (const auto& file : eng::Engine::current().system().listFiles(root, true))
            played_.files[file.lexically_relative(root).generic_string()] = *eng::files::readAll(file);
        return played_;
    }

    std::ostringstream out_;
    eng::Driver driver_{out_};
    Played played_;
};

TEST(FastPlayTest, TheSamePlayInFastModeGivesTheSameTranscriptAndFiles) {
    Played normal;
    {
        kigyo::test::FreshGame game;
        normal = FastPlay(false).record(44);
    }
    ASSERT_EQ(normal.failure, "") << normal.transcript;
    Played fast;
    {
        kigyo::test::FreshGame game;
        fast = FastPlay(true).replay(normal.lines);
    }
    ASSERT_EQ(fast.failure, "") << fast.transcript;
    EXPECT_EQ(fast.transcript, normal.transcript);
    EXPECT_EQ(fast.files, normal.files);
    EXPECT_GT(normal.files.size(), 3u) << "the play saved the game";
    // The fades and the text reveal took most of the frames at normal speed.
    EXPECT_LT(fast.frames * 5, normal.frames)
        << fast.frames << " fast frames, " << normal.frames << " normal";
}

} // namespace
