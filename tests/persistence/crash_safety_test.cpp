// A writer killed at any moment leaves every data file wholly old or wholly new.
#include "calendar/day_calendar.hpp"
#include "characters/player_data_controller.hpp"
#include "characters/player_manager.hpp"
#include "engine/base/json.hpp"
#include "engine/base/log.hpp"
#include "engine/core/component.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/world.hpp"
#include "engine/io/files.hpp"
#include "engine/io/prefs.hpp"
#include "engine/io/staged_writes.hpp"
#include "frame/prefs_utility.hpp"
#include "persistence/json_util.hpp"
#include "support/game_test.hpp"
#include "support/killed_writer.hpp"
#include "support/memory_data_folder.hpp"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace kigyo::test {
namespace {

constexpr const char* kLineFile = "/data/player/player.json";
constexpr const char* kSeqKey = "CrashSeq";
constexpr const char* kPadKey = "CrashPad";
constexpr long kHalfDaysPerYear = 480;

// The date `seq` half-days after the first morning.
DayDate dateOf(long seq) {
    DayDate d = DayCalendar::GetDayDataInit();
    d[DayData::Time].Num = int(seq % 2);
    d[DayData::DayOfWeek].Num = int(seq / 2 % 5);
    d[DayData::Weekly].Num = int(seq / 10 % 4);
    d[DayData::Month].Num = int(seq / 40 % 12);
    d[DayData::Year].Num = int(seq / kHalfDaysPerYear);
    return d;
}
long seqOf(const DayDate& d) {
    if (d.size() != 5) return -1;
    const long seq = d[4].Num * kHalfDaysPerYear + d[3].Num * 40L + d[2].Num * 10L + d[1].Num * 2L + d[0].Num;
    return dateOf(seq) == d ? seq : -1;
}

// Large enough that a write takes a while; derived from the number so a torn file shows.
std::string pad(long seq) {
    std::string s;
    const std::string n = std::to_string(seq) + ";";
    while (s.size() < 8 * 1024)
        s += n;
    return s;
}
std::string linePlain(long seq) {
    return eng::Json{{"seq", seq}, {"pad", pad(seq)}}.dump();
}

// Writes until killed, telling the parent through `progress` after each finished write.
[[noreturn]] void writeForever(long firstSeq, int progress) {
    eng::Prefs::load();
    const char done = 1;
    for (long seq = firstSeq;; ++seq) {
        DayCalendar::SaveToday(dateOf(seq));
        (void)!::write(progress, &done, 1);
        JsonUtil::WriteEncryptedLineLater([plain = std::string(linePlain(seq))] { return plain; }, kLineFile);
        (void)!::write(progress, &done, 1);
        PrefsUtility::SetString(kPadKey, pad(seq));
        (void)!::write(progress, &done, 1);
        PrefsUtility::SetInt(kSeqKey, int(seq));
        (void)!::write(progress, &done, 1);
    }
}

// The number a pad was made from, or -1 when the text is no whole pad.
long padSeq(const std::string& p) {
    const auto end = p.find(';');
    if (end == std::string::npos || end == 0 || end > 12) return -1;
    const long seq = std::stol(p.substr(0, end));
    return pad(seq) == p ? seq : -1;
}

class CrashSafetyTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        memory_.emplace();
    }
    void TearDown() override {
        memory_.reset();
        GameTest::TearDown();
    }

private:
    std::optional<MemoryDataFolder> memory_;
};

TEST_F(CrashSafetyTest, KilledWritersLeaveWholeFiles) {
    std::mt19937 gen(20261222);
    // Kill after a random number of finished writes plus a random part of the next one.
    std::uniform_int_distribution<int> writesBeforeKill(0, 9);
    std::uniform_int_distribution<int> delayUs(0, 1500);
    constexpr int kRounds = 300;
    long lastDay = -1, lastLine = -1, lastPrefs = -1;
    int roundsWithNewContent = 0;
    const auto started = std::chrono::steady_clock::now();

    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Each round writes numbers above every earlier round's, so old and new are told apart.
        const long base = (round + 1) * 100000L;
        const int writes = writesBeforeKill(gen);
        ASSERT_EQ(killWhileWriting([base](int progress) { writeForever(base, progress); }, writes,
                                   std::chrono::microseconds(delayUs(gen))),
                  KillResult::Killed)
            << "the writer stopped by itself";

        bool changed = false;
        auto check = [&](long seen, long& last, const char* what) {
            if (seen == last) return; // wholly old
            EXPECT_GE(seen, base) << what << ": neither the old nor a new content";
            last = seen;
            changed = true;
        };

        eng::Log::clear();
        const auto day = DayCalendar::LoadToday();
        if (day || lastDay >= 0) {
            ASSERT_TRUE(day.has_value()) << "day file lost";
            const long seq = seqOf(*day);
            ASSERT_GE(seq, 0) << "day file holds no whole date";
            check(seq, lastDay, "day file");
        }

        const auto line = JsonUtil::ReadDecrypted(kLineFile);
        if (line || lastLine >= 0) {
            ASSERT_TRUE(line.has_value()) << "line file lost";
            const eng::Json j = eng::Json::parse(*line, nullptr, false);
            ASSERT_TRUE(j.is_object()) << "line file does not decrypt to JSON";
            const long seq = j.value("seq", -1L);
            ASSERT_EQ(j.value("pad", std::string()), pad(seq)) << "line file mixes two writes";
            check(seq, lastLine, "line file");
        }

        const auto prefsText = eng::files::readAll(eng::DataFolder::root() / eng::Prefs::kFileName);
        if (prefsText || lastPrefs >= 0) {
            ASSERT_TRUE(prefsText.has_value()) << "settings file lost";
            const eng::Json j = eng::Json::parse(*prefsText, nullptr, false);
            ASSERT_TRUE(j.is_object()) << "settings file is not whole JSON";
            if (j.contains(kSeqKey)) {
                const long seq = j[kSeqKey].get<long>();
                // The pad is written just before the number, so it is never older.
                const long padOf = padSeq(j.value(kPadKey, std::string()));
                EXPECT_GE(padOf, seq) << "settings pad is no whole pad, or older than the number";
                check(seq, lastPrefs, "settings file");
            }
        }
        EXPECT_FALSE(eng::Log::contains("暗号化エラー"));
        roundsWithNewContent += changed;
    }

    // The kills must have landed while writing, or the test proves nothing.
    EXPECT_GT(roundsWithNewContent, kRounds / 4);
    EXPECT_GE(lastDay, 0);
    EXPECT_GE(lastLine, 0);
    EXPECT_GE(lastPrefs, 0);
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    RecordProperty("seconds", std::to_string(seconds));
    RecordProperty("roundsWithNewContent", roundsWithNewContent);
}

constexpr int kPay = 9000;

// One part-time job a frame, as the job's ending does it: the pay is saved, then the next
// half-day, and a counter in the settings store, all in the same frame.
class PartTimeDays : public eng::Component {
public:
    int progress = -1;
    void update(float) override {
        PlayerManager* p = PlayerManager::GetInstance();
        p->WalletUpdate(kPay);
        const auto today = DayCalendar::LoadToday();
        const long seq = today ? seqOf(*today) + 1 : 1;
        DayCalendar::SaveToday(dateOf(seq));
        PrefsUtility::SetInt(kSeqKey, int(seq));
        p->SavePlayerData();
        const char done = 1;
        (void)!::write(progress, &done, 1);
    }
};

[[noreturn]] void workForever(int progress) {
    eng::World::create("PartTime").addComponent<PartTimeDays>()->progress = progress;
    for (;;)
        eng::Engine::current().step();
}

TEST_F(CrashSafetyTest, AKilledPartTimeJobNeverPaysWithoutTheDate) {
    std::mt19937 gen(20261225);
    std::uniform_int_distribution<int> daysBeforeKill(0, 3);
    std::uniform_int_distribution<int> delayUs(0, 1500);
    constexpr int kRounds = 300;
    const int startMoney = PlayerManager::GetInstance()->Mystatus.Mydata.Money;
    PlayerManager::InitInstance();
    long lastSeq = 0;
    int roundsWithNewContent = 0;

    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int days = daysBeforeKill(gen);
        ASSERT_EQ(killWhileWriting(workForever, days, std::chrono::microseconds(delayUs(gen))),
                  KillResult::Killed)
            << "the job stopped by itself";

        // The next start: an interrupted step is finished or dropped.
        eng::Log::clear();
        eng::DataFolder::setRoot(eng::DataFolder::root());
        eng::Prefs::load();
        const auto day = DayCalendar::LoadToday();
        const long seq = day ? seqOf(*day) : 0;
        ASSERT_GE(seq, lastSeq) << "the date went back";
        const int money = PlayerDataController::GetPlayerData().first.Mydata.Money;
        ASSERT_EQ(money, startMoney + kPay * seq) << "pay and date disagree at half-day " << seq;
        ASSERT_EQ(PrefsUtility::GetInt(kSeqKey, 0), seq) << "the settings disagree with the date";
        ASSERT_FALSE(eng::files::exists(eng::DataFolder::root() / eng::StagedWrites::kRecordName));
        roundsWithNewContent += seq > lastSeq;
        lastSeq = seq;
    }
    EXPECT_GT(roundsWithNewContent, kRounds / 4) << "the kills must land while working";
    RecordProperty("halfDays", std::to_string(lastSeq));
}

} // namespace
} // namespace kigyo::test
