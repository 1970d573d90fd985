// Many half-days of play from a fresh game (tutorial counted as done), choosing at random
// wherever the player may act, checking after every turn that the state stays sound and that
// the files on disk hold what is in memory. KIGYO_SOAK_HALFDAYS sets the length (4800 = ten
// game years); a game that ends is replaced by a fresh one, its generator seeded anew from
// the soak's seed.
#include "events/turn_test_fixture.hpp"

#include "characters/character_data_controller.hpp"
#include "characters/player_data_controller.hpp"
#include "dialogue/event_modal_controller.hpp"
#include "engine/base/json.hpp"
#include "engine/base/random.hpp"
#include "frame/scene_manager.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

using kigyo::test::TurnGameTest;

int SoakLength() {
    if (const char* env = std::getenv("KIGYO_SOAK_HALFDAYS")) return std::max(1, std::atoi(env));
    return 48; // about one game month; the headless frames cost most of the time
}

// KIGYO_SOAK_SEED picks another game (the player's choices and the game's own generator).
unsigned SoakSeed() {
    if (const char* env = std::getenv("KIGYO_SOAK_SEED")) return unsigned(std::strtoul(env, nullptr, 10));
    return 20261222;
}

class SoakTest : public TurnGameTest {
protected:
    // One line per broken rule; empty when the state is sound.
    std::vector<std::string> Violations(const std::vector<int>& previous) {
        std::vector<std::string> bad;
        const std::vector<int> now = Now();
        const auto order = [](const std::vector<int>& d) {
            return std::make_tuple(d[4], d[3], d[2], d[1], d[0]);
        };
        if (!previous.empty() && !(order(previous) < order(now)))
            bad.push_back("the date did not move forward");

        const CharacterData& me = Me();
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
        if (eng::Json(PlayerDataController::GetPlayerData().first.Mydata) != eng::Json(me))
            bad.push_back("player file differs from memory");
        const std::vector<CharacterStatus> stored = CharacterDataController::GetCharacters();
        bool same = stored.size() == roster.size();
        for (std::size_t i = 0; same && i < stored.size(); ++i)
            same = eng::Json(stored[i].Mydata) == eng::Json(roster[i].Mydata);
        if (!same) bad.push_back("roster file differs from memory");
        const std::optional<DayDate> day = DayCalendar::LoadToday();
        if (!day || eng::Json(*day) != eng::Json(DayCanvasManager::Instance->NowTime()))
            bad.push_back("date file differs from memory");
        return bad;
    }

    // Plays the ending until the result screen is up.
    bool ReachResult() {
        for (int i = 0; i < 20000; ++i) {
            for (const SceneData& s : SceneManager::Instance->sceneList)
                if (s.Name == "Result") return true;
            if (auto page = driver.currentPage(); page && driver.waitingForPlayer()) page->tap();
            driver.stepFrames(1);
        }
        return false;
    }

    // Plays `target` half-days from a fresh game with `seed` for the player's choices and the
    // game's generator; returns one line per half-day (the date, the player, the settings).
    std::vector<std::string> Soak(unsigned seed, int target) {
        std::mt19937 rng(seed);
        int games = 1;
        // Pages appear whole: the soak is about the turns, not the reading.
        const auto boot = [&] {
            eng::Random::seed(seed + unsigned(games));
            eng::Prefs::setFloat("ReadSpeed", 0.0f);
            Boot(Date(0, 0, 0));
        };
        boot(); // all-zero: the game moves itself to Tuesday morning
        int played = 0;
        int gameStart = 0;
        // The game's calendar in half-days, to tell how long a game lasted.
        const auto halfDaysOfCalendar = [this] {
            const std::vector<int> d = Now();
            return d.empty() ? 0 : ((((d[4] * 12 + d[3]) * 4 + d[2]) * 5 + d[1]) * 2 + d[0]);
        };
        std::vector<int> previous;
        std::vector<std::string> trace;
        bool failed = false;
        const auto started = std::chrono::steady_clock::now();
        while (played < target && !failed) {
            const int before = played;
            Play(
                rng,
                [&] {
                    if (played >= target) return false;
                    const auto bad = Violations(previous);
                    for (const auto& b : bad)
                        ADD_FAILURE() << "seed " << seed << ", half-day " << played << ": " << b;
                    if (!bad.empty()) failed = true;
                    previous = Now();
                    trace.push_back(eng::dumpText(eng::Json(previous)) + " " +
                                    eng::dumpText(eng::Json(Me())) + " " + eng::Prefs::dump());
                    ++played;
                    return !failed;
                },
                200000);
            if (failed || played >= target) break;
            if (ConfirmEventManager::Instance && Checks().EndFlg) {
                std::cout << "[soak] seed " << seed << ": game " << games << " ended after "
                          << played - gameStart << " free half-days, " << halfDaysOfCalendar()
                          << " on the calendar (end state " << Checks().EndNumber << ")\n";
                gameStart = played;
                EXPECT_TRUE(ReachResult()) << "game " << games << ": the ending reaches the result screen";
                GameTest::TearDown();
                GameTest::SetUp();
                ++games;
                boot();
                previous.clear();
            } else if (played == before) {
                std::string shown;
                for (const std::string& text : driver.screenTexts())
                    shown += text + "\n";
                ADD_FAILURE() << "the turn chain stalled at half-day " << played << " after the script "
                              << EventModalController::eventPath << "; on screen:\n"
                              << shown;
                break;
            }
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::cout << "[soak] seed " << seed << ": " << played << " half-days in " << games << " game(s), "
                  << seconds << " s, " << (seconds > 0 ? played / seconds : 0.0) << " half-days/s\n";
        EXPECT_EQ(played, target);
        return trace;
    }
};

TEST_F(SoakTest, RandomPlayKeepsTheStateSoundAndOnDisk) {
    Soak(SoakSeed(), SoakLength());
}

TEST_F(SoakTest, TheSeedReachesThePlayersChoicesAndTheGame) {
    const std::vector<std::string> one = Soak(11, 24);
    GameTest::TearDown();
    GameTest::SetUp();
    const std::vector<std::string> other = Soak(22, 24);
    EXPECT_NE(one, other) << "two seeds played the same game";
}

} // namespace
