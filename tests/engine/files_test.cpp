/*
 * Exercises file storage end to end: atomic writes, path resolution, size-limited reads, typed
 * preferences and the sweep of leftover temporaries, all under dataDir(). The tests write with
 * writeAtomic and read back with readAll, which can answer from memory, so onDisk opens the file
 * directly where the two may differ. The out-of-space test installs its own backend with
 * controllable write faults before it writes anything.
 */
#include "engine/base/log.hpp"
#include "engine/core/engine.hpp"
#include "engine/io/files.hpp"
#include "engine/io/prefs.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/headless/write_faults.hpp"
#include "support/game_test.hpp"

#include <fstream>
#include <gmock/gmock.h>

using kigyo::test::GameTest;

class FilesTest : public GameTest {
protected:
    // The file as the disk holds it, past what the save step keeps in memory.
    static std::string onDisk(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(FilesTest, AtomicWriteReplacesContentAndLeavesNoTemporaries) {
    const auto path = dataDir() / "data/x/file.json";
    ASSERT_TRUE(eng::files::writeAtomic(path, "old"));
    ASSERT_TRUE(eng::files::writeAtomic(path, "new"));
    EXPECT_EQ(eng::files::readAll(path).value(), "new");
    // Counts everything in the folder, so a temporary left by either write would make it 2.
    int entries = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(path.parent_path()))
        ++entries;
    EXPECT_EQ(entries, 1);
}

TEST_F(FilesTest, AWriteThatRunsOutOfSpaceKeepsTheOldFileAndLeavesNoTemporary) {
    auto faults = std::make_unique<eng::WriteFaults>();
    // Taken before the move below: the backend then owns the object, and this reference is the
    // test's only way to steer it.
    eng::WriteFaults& disk = *faults;
    eng::Engine::current().init(eng::makeHeadlessBackend(std::move(faults)));
    const auto path = dataDir() / "data/day/day-data.json";
    ASSERT_TRUE(eng::files::writeAtomic(path, "first"));

    disk.failWrites(1); // one more write fits on the disk, the next does not
    EXPECT_TRUE(eng::files::writeAtomic(path, "second"));
    EXPECT_FALSE(eng::files::writeAtomic(path, "third, which is longer"));
    // "second" used up the one allowed write, so only "third" counts as failed.
    EXPECT_EQ(disk.failedWrites(), 1);
    EXPECT_EQ(onDisk(path), "second");
    EXPECT_EQ(eng::files::readAll(path).value(), "third, which is longer")
        << "the game still sees what it wrote";
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(path.parent_path()))
        left.push_back(e.path().filename().string());
    EXPECT_THAT(left, testing::ElementsAre("day-data.json")) << "the half-written temporary is removed";
    EXPECT_TRUE(eng::Log::contains("No space left on device", eng::LogLevel::Error));

    disk.heal();
    EXPECT_TRUE(eng::files::writeAtomic(path, "fourth"));
    EXPECT_EQ(eng::files::readAll(path).value(), "fourth");
}

TEST_F(FilesTest, ResolveStaysInsideTheDataFolder) {
    // A leading slash stands for the data folder, not for the root of the file system.
    EXPECT_EQ(eng::DataFolder::resolve("/data/day/day-data.json").value(),
              dataDir() / "data/day/day-data.json");
    EXPECT_FALSE(eng::DataFolder::resolve("/data/../../etc/passwd").has_value());
    // Resolving works on the text; it must agree with joining the relative part as paths do.
    for (const char* name : {"player.json", "//data//x.json", "data/..x/y", "data/", "/", ""})
        EXPECT_EQ(eng::DataFolder::resolve(name).value(),
                  dataDir() / std::filesystem::path(name).relative_path())
            << name;
    // A ".." segment is refused wherever it stands, even in "a/../b", which would still end inside
    // the folder. "..x" in the list above passes because it is an ordinary name.
    for (const char* name : {"..", "data/..", "../x", "a/../b"})
        EXPECT_FALSE(eng::DataFolder::resolve(name).has_value()) << name;
}

TEST_F(FilesTest, ReadRefusesFilesAboveTheLimit) {
    const auto path = dataDir() / "big";
    ASSERT_TRUE(eng::files::writeAtomic(path, std::string(100, 'x')));
    // The limit is inclusive: 100 bytes fail at 99 and pass at 100.
    EXPECT_FALSE(eng::files::readAll(path, 99).has_value());
    EXPECT_TRUE(eng::files::readAll(path, 100).has_value());
}

TEST_F(FilesTest, PrefsKeepTypesAcrossAReload) {
    eng::Prefs::setInt("Mahjong", 3);
    eng::Prefs::setFloat("BgmVolume", 1.0f);
    eng::Prefs::setString("name", "K井");
    // No save call comes before this, so the setters alone must have put the values where load
    // finds them.
    eng::Prefs::load();
    EXPECT_EQ(eng::Prefs::getInt("Mahjong"), 3);
    EXPECT_FLOAT_EQ(eng::Prefs::getFloat("BgmVolume"), 1.0f);
    EXPECT_EQ(eng::Prefs::getInt("BgmVolume", -1), -1); // a float is not an int
    EXPECT_EQ(eng::Prefs::getString("name"), "K井");
    EXPECT_FALSE(eng::Prefs::hasKey("missing"));
}

TEST_F(FilesTest, DamagedPrefsFileStartsEmpty) {
    ASSERT_TRUE(eng::files::writeAtomic(dataDir() / eng::Prefs::kFileName, "{not json"));
    eng::Prefs::load();
    EXPECT_FALSE(eng::Prefs::hasKey("x"));
    EXPECT_EQ(eng::Prefs::getInt("x", 7), 7);
}

TEST_F(FilesTest, OpeningTheDataFolderSweepsTemporariesOfInterruptedWrites) {
    const auto folder = dataDir() / "data/day";
    ASSERT_TRUE(eng::files::writeAtomic(folder / "day-data.json", "kept"));
    ASSERT_TRUE(eng::files::writeAtomic(folder / "day-data.json.tmp-0123456789ab", "left by a kill"));
    // Also contains ".tmp-", but ends in a word instead of hex digits; the sweep must not take
    // every such name.
    ASSERT_TRUE(eng::files::writeAtomic(folder / "notes.tmp-mine", "not ours"));
    // Setting the same root again counts as opening it, which runs the sweep down into data/day.
    eng::DataFolder::setRoot(dataDir());
    EXPECT_FALSE(eng::files::exists(folder / "day-data.json.tmp-0123456789ab"));
    EXPECT_EQ(eng::files::readAll(folder / "day-data.json").value(), "kept");
    EXPECT_TRUE(eng::files::exists(folder / "notes.tmp-mine"));
}
