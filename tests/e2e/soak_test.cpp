// Many half-days of play by the autoplayer's strategies from a fresh install, through the
// entries a player can press, checking whenever the calendar moves that the state stays sound
// and that the files on disk hold what is in memory. A game that ends is followed by a new one,
// as the player would start it. KIGYO_SOAK_HALFDAYS sets the length per strategy (4800 = ten
// game years; `make soak`); KIGYO_SOAK_SEED picks other games.
#include "app/game_boot.hpp"
#include "autoplay/auto_player.hpp"
#include "calendar/day_calendar.hpp"
#include "calendar/day_canvas_manager.hpp"
#include "calendar/day_data.hpp"
#include "characters/character_data_controller.hpp"
#include "characters/character_manager.hpp"
#include "characters/player_data_controller.hpp"
#include "characters/player_manager.hpp"
#include "engine/base/json.hpp"
#include "engine/base/random.hpp"
#include "engine/core/engine.hpp"
#include "engine/io/prefs.hpp"
#include "support/game_test.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

int SoakLength() {
    if (const char* env = std::getenv("KIGYO_SOAK_HALFDAYS")) return std::max(1, std::atoi(env));
    return 40; // a month of play per strategy keeps the suite's time
}

unsigned SoakSeed() {
    if (const char* env = std::getenv("KIGYO_SOAK_SEED")) return unsigned(std::strtoul(env, nullptr, 10));
    return 20261222;
}

std::vector<int> Now() {
    std::vector<int> out;
    if (!DayCanvasManager::Instance) return out;
    for (const DayData& d : DayCanvasManager::Instance->NowTime())
        out.push_back(d.Num);
    return out;
}

// One line per broken rule; empty when the state is sound. `previous` is the date at the last
// check of the same game (empty at a game's start, when nothing has been spent that a file
// must keep yet: a fresh game writes its first date with its first turn).
std::vector<std::string> Violations(const std::vector<int>& previous, const std::vector<int>& now) {
    std::vector<std::string> bad;
    const auto order = [](const std::vector<int>& d) {
        return std::make_tuple(d[4], d[3], d[2], d[1], d[0]);
    };
    if (now.size() != 5) return {"the calendar is not up"};
    if (!previous.empty() && !(order(previous) < order(now))) bad.push_back("the date did not move forward");

    const CharacterData& me = PlayerManager::GetInstance()->Mystatus.Mydata;
    if (me.Money < 0 || me.Money > 99999000) bad.push_back("money " + std::to_string(me.Money));
    if (me.Debt < -2000000 || me.Debt > 0) bad.push_back("debt " + std::to_string(me.Debt));
    const auto health = [&bad](const CharacterData& c) {
        if (c.Physicalhelth < 0 || c.Physicalhelth > 100 || c.Mentalhelth < 0 || c.Mentalhelth > 100)
            bad.push_back(c.Name + " health " + std::to_string(c.Physicalhelth) + "/" +
                          std::to_string(c.Mentalhelth));
        for (int a : c.Ability)
            if (a < 0 || a > 165) bad.push_back(c.Name + " ability " + std::to_string(a));
    };
    health(me);
    const auto& roster = CharacterManager::GetInstance()->CharacterStatuses;
    for (const CharacterStatus& c : roster) {
        health(c.Mydata);
        if (c.Mydata.Boss == "non") continue;
        const CharacterStatus* boss = CharacterManager::GetInstance()->Find(c.Mydata.Boss);
        if (!boss || boss->Mydata.Role <= c.Mydata.Role)
            bad.push_back(c.Mydata.Name + " has boss " + c.Mydata.Boss + " without a higher role");
    }

    // What is on disk is what is in memory.
    if (previous.empty()) return bad;
    const auto compare = [&bad](const std::string& who, const eng::Json& onDisk, const eng::Json& inMemory,
                                std::string_view derived = {}) {
        for (const auto& [key, value] : inMemory.items())
            if (key != derived && (!onDisk.contains(key) || onDisk[key] != value))
                bad.push_back(who + " differs from memory in " + key + ": " +
                              eng::dumpText(onDisk.value(key, eng::Json())) + " on disk, " +
                              eng::dumpText(value) + " in memory");
    };
    compare("the player file", eng::Json(PlayerDataController::GetPlayerData().first.Mydata), eng::Json(me));
    const std::vector<CharacterStatus> stored = CharacterDataController::GetCharacters();
    if (stored.size() != roster.size())
        bad.push_back("the roster file holds " + std::to_string(stored.size()) + " people, memory " +
                      std::to_string(roster.size()));
    for (std::size_t i = 0; i < std::min(stored.size(), roster.size()); ++i)
        // A member's Down is the list position the employee list writes whenever it is built,
        // not a fact of the game.
        compare("the roster file's " + roster[i].Mydata.Name, eng::Json(stored[i].Mydata),
                eng::Json(roster[i].Mydata), "Down");
    const std::optional<DayDate> day = DayCalendar::LoadToday();
    if (!day || eng::Json(*day) != eng::Json(DayCanvasManager::Instance->NowTime()))
        bad.push_back("date file differs from memory");
    return bad;
}

class SoakFixture : public kigyo::test::GameTest {
protected:
    // Plays `halfDays` with the strategy; returns one line per check (the date, the player).
    std::vector<std::string> Soak(std::string_view strategy, unsigned seed, int halfDays) {
        eng::Random::seed(seed);
        // Pages appear whole: the soak is about the turns, not the reading.
        eng::Prefs::setFloat("ReadSpeed", 0.0f);
        eng::Engine::current().setFast(true); // as the autoplayer plays
        GameBoot::Start();
        autoplay::AutoPlayer player(*autoplay::FindStrategy(strategy), seed);
        std::vector<std::string> trace;
        std::vector<int> previous;
        int game = 1;
        player.afterTime = [&](std::string& why) {
            if (player.timeline().Game() != game) {
                game = player.timeline().Game();
                previous.clear();
            }
            const std::vector<int> now = Now();
            const auto bad = Violations(previous, now);
            for (const auto& b : bad)
                why += (why.empty() ? "" : "; ") + b;
            previous = now;
            trace.push_back(eng::dumpText(eng::Json(now)) + " " +
                            eng::dumpText(eng::Json(PlayerManager::GetInstance()->Mystatus.Mydata)));
            return bad.empty();
        };
        const auto started = std::chrono::steady_clock::now();
        const bool played = player.Play(halfDays);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::cout << "[soak] " << strategy << ", seed " << seed << ": " << player.HalfDaysPlayed()
                  << " half-days in " << player.timeline().Game() << " game(s), " << seconds << " s\n";
        player.timeline().Print(std::cout);
        EXPECT_TRUE(played) << strategy << ", seed " << seed << ": " << player.Failure() << "\n"
                            << player.Tail();
        return trace;
    }
};

class SoakTest : public SoakFixture, public ::testing::WithParamInterface<std::string_view> {};

TEST_P(SoakTest, PlayKeepsTheStateSoundAndOnDisk) {
    Soak(GetParam(), SoakSeed(), SoakLength());
}

INSTANTIATE_TEST_SUITE_P(Strategies, SoakTest, ::testing::ValuesIn(autoplay::StrategyNames()),
                         [](const auto& info) {
                             std::string name(info.param);
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

class SoakSeedTest : public SoakFixture {};

TEST_F(SoakSeedTest, TheSeedReachesThePlayersChoicesAndTheGame) {
    const std::vector<std::string> one = Soak("careless", 11, 12);
    TearDown();
    SetUp();
    const std::vector<std::string> other = Soak("careless", 22, 12);
    EXPECT_NE(one, other) << "two seeds played the same game";
}

} // namespace
