// The error log: warnings and errors kept as JSON in the data folder across restarts, capped
// (the oldest go), read tolerantly, and written apart from the game's saves.
#include "diagnostics/error_log.hpp"
#include "engine/base/log.hpp"
#include "engine/core/engine.hpp"
#include "engine/io/clock.hpp"
#include "engine/io/files.hpp"
#include "engine/io/staged_writes.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/headless/write_faults.hpp"
#include "support/game_test.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// Reads the log back from the data folder, so the assertions see what reached the file and not
// just what ErrorLog holds in memory.
class ErrorLogTest : public kigyo::test::GameTest {
protected:
    std::filesystem::path file() const { return dataDir() / "data/log/error_log.json"; }
    eng::Json onDisk() const {
        // With exceptions switched off, text that is not JSON gives a discarded value instead of
        // throwing. A missing file gives a null value, whose size is 0, so a test fails on its own
        // assertion in both cases.
        const auto text = eng::files::readAll(file());
        return text ? eng::Json::parse(*text, nullptr, false) : eng::Json();
    }
};

TEST_F(ErrorLogTest, WarningsAndErrorsAreKeptAcrossARestartAndInfoIsNot) {
    // The clock is fixed so that the time strings can be compared exactly. The single digits 9, 5
    // and 7 also show the padding to "09:05:07".
    eng::LocalClock::override([] { return eng::LocalDateTime{2026, 4, 1, 9, 5, 7}; });
    ErrorLog::Install();
    eng::Log::info("just so");
    eng::Log::warning("a file was missing");
    eng::Log::error("a file was damaged");
    // The whole array is compared, which also proves that the info line "just so" was left out.
    // Comparing parsed values keeps the spacing of the file out of the test.
    EXPECT_EQ(onDisk(), eng::Json::parse(R"([
        {"Time":"2026-04-01 09:05:07","Level":"warning","Text":"a file was missing"},
        {"Time":"2026-04-01 09:05:07","Level":"error","Text":"a file was damaged"}])"));
    // Recent(1) gives the newest entry, with the time of day but without the date that the file
    // keeps.
    EXPECT_EQ(ErrorLog::Recent(1), std::vector<std::string>{"09:05:07 [error] a file was damaged"});

    kigyo::test::restartOnTheSameData();
    ErrorLog::Install();
    ASSERT_EQ(ErrorLog::Entries().size(), 2u) << "the earlier run's entries are read back";
    // The file is rewritten with the old entries in it: two from the first run and this one make
    // three.
    eng::Log::warning("the next run");
    EXPECT_EQ(onDisk().size(), 3u);
    EXPECT_EQ(onDisk().back()["Text"], "the next run");
}

TEST_F(ErrorLogTest, TheOldestGoFirstAtEitherCap) {
    ErrorLog::Install();
    // The loop writes 50 entries more than the cap holds, numbered from 0. Entries 0 to 49 have to
    // go, so the file begins with "warning 50".
    for (std::size_t i = 0; i < ErrorLog::MaxEntries + 50; ++i)
        eng::Log::warning("warning " + std::to_string(i));
    ASSERT_EQ(onDisk().size(), ErrorLog::MaxEntries);
    EXPECT_EQ(onDisk().front()["Text"], "warning 50");

    // Long entries reach the size cap well before the count cap; one far too long is cut.
    for (int i = 0; i < 40; ++i)
        eng::Log::error("long " + std::to_string(i) + " " + std::string(4000, 'x'));
    // This text alone is as long as the whole file may be, so it could not fit once the JSON
    // around it is added. It is cut to a quarter of MaxBytes and gets an ellipsis, which counts as
    // three bytes in UTF-8.
    eng::Log::error(std::string(ErrorLog::MaxBytes, 'y'));
    const auto text = eng::files::readAll(file());
    ASSERT_TRUE(text);
    EXPECT_LE(text->size(), ErrorLog::MaxBytes);
    const eng::Json list = eng::Json::parse(*text);
    EXPECT_EQ(list.back()["Text"].get<std::string>().size(),
              ErrorLog::MaxBytes / 4 + std::string("…").size());
    // rfind with position 0 looks at the start of the text only, so a result of 0 means "begins
    // with". The entry before the cut one is still "long 39", so the oversized entry did not push
    // out its neighbour.
    EXPECT_EQ(list[list.size() - 2]["Text"].get<std::string>().rfind("long 39 ", 0), 0u);
    EXPECT_EQ(list.front()["Text"].get<std::string>().rfind("long ", 0), 0u) << "the short ones went first";
}

TEST_F(ErrorLogTest, ADamagedFileIsReadAsFarAsItIsALog) {
    const struct {
        const char* content;
        std::size_t kept;
    } cases[] = {
        {"", 0},
        {"{", 0},
        {"{}", 0},
        {"[1, 2]", 0},
        {R"([{"Time":"t","Level":"error","Text":"kept"}, 3])", 1},
        {R"([{"Level":7,"Text":"mistyped level"}])", 1},
    };
    // Each pass replaces the file and installs again. Install has to drop what the previous pass
    // left in memory, or the counts would add up from row to row. A mistyped field does not cost
    // an entry its place, but an array element that is not an object does.
    for (const auto& c : cases) {
        ASSERT_TRUE(eng::files::writeAtomic(file(), c.content));
        ErrorLog::Install();
        EXPECT_EQ(ErrorLog::Entries().size(), c.kept) << c.content;
        eng::Log::warning("after");
        // A new warning turns even a file such as "{" back into a readable array: the kept entries
        // plus this one.
        EXPECT_EQ(onDisk().size(), c.kept + 1) << c.content;
    }
}

TEST_F(ErrorLogTest, AFullDiskFailsTheLogAloneNotTheGamesSave) {
    auto faults = std::make_unique<eng::WriteFaults>();
    // The reference is taken before the pointer is moved into the backend, since `faults` is empty
    // afterwards and the test still has to switch the failures on and off.
    eng::WriteFaults& disk = *faults;
    eng::Engine::current().init(eng::makeHeadlessBackend(std::move(faults)));
    int saveFailures = 0;
    eng::StagedWrites::setFailureHandler([&](const std::string&) { ++saveFailures; });
    ErrorLog::Install();

    disk.failWrites();
    eng::Log::warning("while the disk is full");
    EXPECT_GT(disk.failedWrites(), 0);
    EXPECT_EQ(saveFailures, 0) << "the player is not asked to retry a save for a log line";
    // The failed log write must not count as unsaved game data either.
    EXPECT_FALSE(eng::StagedWrites::unsaved());
    EXPECT_TRUE(eng::Log::contains("No space left on device", eng::LogLevel::Error));

    disk.heal();
    eng::Log::warning("space again");
    // The two entries are the two warnings. The error line about the full disk, which the log
    // reported in between, is not among them.
    ASSERT_EQ(onDisk().size(), 2u) << "what could not be written comes with the next entry";
    EXPECT_EQ(onDisk()[0]["Text"], "while the disk is full");
}

} // namespace
