// A data folder in memory: the engine's saves work on it as on the disk, nothing of it reaches
// the disk, and every path outside it still does.
#include "engine/core/engine.hpp"
#include "engine/io/files.hpp"
#include "engine/io/memory_files.hpp"
#include "engine/io/prefs.hpp"
#include "platform/headless/headless_backend.hpp"
#include "support/fresh_game.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

namespace fs = std::filesystem;

// Each test starts a fresh game whose headless backend is given a MemoryFiles wrapped around the
// real POSIX file system, with its root inside a new temporary directory. The tests reach that one
// object in two ways: through eng::files and Prefs, as the engine does, and directly through
// memory_. What one way writes the other must see, while std::filesystem and ifstream look at the
// real disk as a witness.
class MemoryFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        game_.emplace();
        disk_ = kigyo::test::makeTempDir("kigyo-memory");
        // The imaginary folder lies where a real one could be: nothing may appear there.
        auto files = std::make_unique<eng::MemoryFiles>(eng::makePosixSystem(), disk_ / "data-folder");
        // The pointer is taken before the move, because files is null afterwards. The backend owns
        // the object, so memory_ must not be used once the engine has let go of it.
        memory_ = files.get();
        eng::Engine::current().init(eng::makeHeadlessBackend(std::move(files)));
        // Prefs is given no path by the tests. It writes prefs.json under this root, which is why
        // its file turns up in the memory listing.
        eng::DataFolder::setRoot(memory_->root());
    }
    void TearDown() override {
        // The game ends before its directory is deleted, so it never runs with the directory
        // already gone.
        game_.reset();
        fs::remove_all(disk_);
    }
    fs::path root() const { return memory_->root(); }

    std::optional<kigyo::test::FreshGame> game_;
    fs::path disk_;
    eng::MemoryFiles* memory_ = nullptr;
};

TEST_F(MemoryFilesTest, SavesWorkInMemoryAndNothingReachesTheDisk) {
    ASSERT_TRUE(eng::files::writeAtomic(root() / "data/day/day.json", "one"));
    ASSERT_TRUE(eng::files::writeAtomic(root() / "data/day/day.json", "two"));
    eng::Prefs::setInt("tutorial", 3);
    EXPECT_EQ(eng::files::readAll(root() / "data/day/day.json"), "two");
    EXPECT_TRUE(eng::files::isFile(root() / "data/day/day.json"));
    EXPECT_EQ(memory_->kind(root() / "data/day"), eng::PathKind::Folder);

    auto all = memory_->listFiles(root(), true);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<fs::path>{root() / "data/day/day.json", root() / "prefs.json"}))
        << "no temporary is left beside the files";
    // Without recursion the files under data/day are left out, and the folder data itself is not
    // listed either.
    EXPECT_EQ(memory_->listFiles(root(), false), std::vector<fs::path>{root() / "prefs.json"});
    // Loading again makes the 3 come from the stored file. The default of 0 would give a lost
    // value away.
    eng::Prefs::load();
    EXPECT_EQ(eng::Prefs::getInt("tutorial", 0), 3);

    EXPECT_TRUE(eng::files::remove(root() / "data/day/day.json"));
    EXPECT_FALSE(eng::files::exists(root() / "data/day/day.json"));
    EXPECT_FALSE(fs::exists(disk_ / "data-folder"));
}

TEST_F(MemoryFilesTest, TheFilesRefuseWhatTheDiskRefuses) {
    std::string why;
    // writeNewFile does not make parent folders, unlike writeAtomic, which created data/day by
    // itself in the test above.
    EXPECT_FALSE(memory_->writeNewFile(root() / "missing/a.json", "x", why)) << "the folder must exist";
    EXPECT_EQ(why, "No such file or directory");
    ASSERT_TRUE(memory_->writeNewFile(root() / "a.json", "x", why));
    EXPECT_FALSE(memory_->writeNewFile(root() / "a.json", "y", why)) << "a new file must be new";
    EXPECT_EQ(memory_->readFile(root() / "a.json", 100), "x");
    // The text is one byte long, so a limit of 100 returns it and a limit of 0 returns nothing at
    // all rather than a shortened text.
    EXPECT_EQ(memory_->readFile(root() / "a.json", 0), std::nullopt) << "larger than allowed";

    ASSERT_TRUE(memory_->writeNewFile(root() / "b.json", "b", why));
    EXPECT_TRUE(memory_->rename(root() / "b.json", root() / "a.json", why)) << "a rename replaces";
    EXPECT_EQ(memory_->readFile(root() / "a.json", 100), "b");
    EXPECT_EQ(memory_->kind(root() / "b.json"), eng::PathKind::Missing);
    EXPECT_FALSE(memory_->rename(root() / "b.json", root() / "c.json", why)) << "nothing to rename";
    EXPECT_FALSE(memory_->rename(root() / "a.json", disk_ / "a.json", why)) << "not out of memory";

    EXPECT_FALSE(memory_->createFolders(root() / "a.json/below")) << "a file is in the way";
    EXPECT_TRUE(memory_->createFolders(root() / "x/y"));
    EXPECT_FALSE(memory_->removeFile(root() / "x")) << "a folder is no file";
    // The path is normalised before the lookup: x/../a.json becomes a.json.
    EXPECT_EQ(memory_->kind(root() / "x/../a.json"), eng::PathKind::File);
}

TEST_F(MemoryFilesTest, ListingsComeInTheOrderOfPaths) {
    // By text "data-x" would sort before "data/…" ('-' < '/'); paths compare part by part.
    ASSERT_TRUE(eng::files::writeAtomic(root() / "data-x.json", "x"));
    ASSERT_TRUE(eng::files::writeAtomic(root() / "data/a.json", "a"));
    // The result is deliberately not sorted here. data-x.json was written first, so a listing in
    // order of writing would fail too.
    EXPECT_EQ(memory_->listFiles(root(), true),
              (std::vector<fs::path>{root() / "data/a.json", root() / "data-x.json"}));
}

TEST_F(MemoryFilesTest, PathsOutsideTheFolderGoToTheDisk) {
    std::string why;
    ASSERT_TRUE(memory_->writeNewFile(disk_ / "outside.txt", "real", why)) << why;
    // A plain stream reads the file without going through memory_, which proves that the write
    // reached the disk.
    std::ifstream in(disk_ / "outside.txt");
    std::string content;
    std::getline(in, content);
    EXPECT_EQ(content, "real");
    EXPECT_EQ(memory_->kind(disk_), eng::PathKind::Folder);
    EXPECT_EQ(memory_->readFile(disk_ / "outside.txt", 100), "real");
    EXPECT_EQ(memory_->listFiles(disk_, false), std::vector<fs::path>{disk_ / "outside.txt"});
}

} // namespace
