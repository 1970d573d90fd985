// The writes of a frame saved as one step: held during the frame, committed at its end, an
// interrupted commit finished or dropped at the next start, a failed one kept and tried again.
#include "engine/base/json.hpp"
#include "engine/base/log.hpp"
#include "engine/core/component.hpp"
#include "engine/io/files.hpp"
#include "engine/io/staged_writes.hpp"
#include "engine_fixture.hpp"
#include "platform/headless/write_faults.hpp"
#include "platform/posix/posix_system.hpp"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
using kigyo::test::EngineTest;

// Runs `body` in the update of the next frame.
class Once : public eng::Component {
public:
    explicit Once(std::function<void()> body) : body_(std::move(body)) {}
    void update(float) override {
        // The body is taken out before it is called, so later updates of the same component find
        // an empty function and do nothing.
        if (body_) std::exchange(body_, {})();
    }

private:
    std::function<void()> body_;
};

// Reads through the standard library and not through eng::files, whose reads also see writes still
// being held. A missing file gives a text of its own, so it is not mistaken for an empty one.
std::string onDisk(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<missing>";
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class StagedWritesTest : public EngineTest {
protected:
    fs::path a() const { return dataDir() / "data/a/a.json"; }
    fs::path b() const { return dataDir() / "data/b/b.json"; }
    fs::path record() const { return dataDir() / eng::StagedWrites::kRecordName; }
    // Runs the body in a component's update and steps one frame, so when this returns the frame
    // has ended and its commit has been tried. Values caught by reference can then be checked.
    void inFrame(std::function<void()> body) {
        eng::World::create("once").addComponent<Once>(std::move(body));
        step();
    }
    // The engine on a disk whose writes can be made to fail, with a() and b() already saved.
    eng::WriteFaults& faultyDiskWith(const std::string& contentA, const std::string& contentB) {
        auto faults = std::make_unique<eng::WriteFaults>();
        // The reference is taken before ownership moves to the backend, so it may be used only
        // while the engine keeps that backend.
        eng::WriteFaults& disk = *faults;
        engine().init(eng::makeHeadlessBackend(std::move(faults)));
        // Outside a frame a write goes to disk at once, so both files are really there before a
        // test makes the disk fail.
        EXPECT_TRUE(eng::files::writeAtomic(a(), contentA));
        EXPECT_TRUE(eng::files::writeAtomic(b(), contentB));
        return disk;
    }
};

TEST_F(StagedWritesTest, AFramesWritesReachTheDiskTogetherAtItsEnd) {
    std::string seenInFrame;
    inFrame([&] {
        // A failed ASSERT leaves only the lambda, not the test; seenInFrame would then stay empty
        // and the comparison after the frame would fail as well.
        ASSERT_TRUE(eng::files::writeAtomic(a(), "A1"));
        ASSERT_TRUE(eng::files::writeAtomic(b(), "B1"));
        ASSERT_TRUE(eng::files::writeAtomic(a(), "A2"));
        seenInFrame = onDisk(a()) + "," + onDisk(b()) + "," + eng::files::readAll(a()).value_or("");
    });
    EXPECT_EQ(seenInFrame, "<missing>,<missing>,A2") << "held during the frame; reads see it";
    EXPECT_EQ(onDisk(a()), "A2");
    EXPECT_EQ(onDisk(b()), "B1");
    EXPECT_FALSE(fs::exists(record())) << "the record goes once the renames are done";
    EXPECT_FALSE(eng::StagedWrites::unsaved());
}

// A record saved at every change: its content is made once per frame, from the state each
// write captured, and a content that cannot be made leaves the file as it was.
TEST_F(StagedWritesTest, ALaterWriteIsMadeOnceFromTheLastCapturedState) {
    // Gives b an earlier content, so that the failed write below has something to leave untouched.
    ASSERT_TRUE(eng::files::writeAtomic(b(), "old B"));
    int told = 0;
    eng::StagedWrites::setFailureHandler([&](const std::string& why) {
        ++told;
        EXPECT_NE(why.find(b().filename().string()), std::string::npos) << why;
    });
    int made = 0;
    // Returns a function holding its own copy of the text, so each write keeps the state of its
    // moment. An empty text stands for a content that cannot be made.
    const auto later = [&made](std::string text) {
        return [&made, text]() -> std::optional<std::string> {
            ++made;
            if (text.empty()) return std::nullopt;
            return text;
        };
    };
    std::string seenInFrame;
    inFrame([&] {
        ASSERT_TRUE(eng::files::writeAtomicLater(a(), later("A1")));
        ASSERT_TRUE(eng::files::writeAtomicLater(a(), later("A2")));
        // Accepted although its content cannot be made: the answer comes before the content is
        // asked for, and the failure goes to the handler later.
        ASSERT_TRUE(eng::files::writeAtomicLater(b(), later("")));
        EXPECT_EQ(made, 0) << "nothing is made while nothing needs it";
        // These reads force the making. For a that gives A2, as A1 was already replaced; for b the
        // making fails and the read falls back to the file on disk.
        seenInFrame = eng::files::readAll(a()).value_or("") + "," + eng::files::readAll(b()).value_or("");
        ASSERT_TRUE(eng::files::writeAtomicLater(a(), later("A3")));
    });
    EXPECT_EQ(seenInFrame, "A2,old B");
    EXPECT_EQ(onDisk(a()), "A3");
    EXPECT_EQ(onDisk(b()), "old B");
    // The failed b is not made a second time at the commit, or the count would be 4.
    EXPECT_EQ(made, 3) << "A2 and b for the reads, A3 at the commit; A1 never";
    EXPECT_TRUE(eng::Log::contains("could not be made", eng::LogLevel::Error));
    EXPECT_EQ(told, 1) << "a save that answered true and then could not be made is told as a failure";
    EXPECT_FALSE(eng::StagedWrites::unsaved());

    ASSERT_TRUE(eng::files::writeAtomicLater(a(), later("A4"))) << "outside a frame: at once";
    EXPECT_EQ(onDisk(a()), "A4");
}

// The state a kill leaves: temporaries written, perhaps a record in place.
struct Interrupted {
    const char* name;
    // When true, the record is written and the first of its two renames is done as well; when
    // false, only the temporaries exist.
    bool recordInPlace;
    const char* expectA;
    const char* expectB;
};

TEST_F(StagedWritesTest, TheNextStartFinishesACommittedStepAndDropsAnUncommittedOne) {
    for (const Interrupted& c : {Interrupted{"killed before the record", false, "old A", "old B"},
                                 Interrupted{"killed after the record", true, "new A", "new B"}}) {
        SCOPED_TRACE(c.name);
        // Both cases share one data folder, so each round puts the old contents back first.
        ASSERT_TRUE(eng::files::writeAtomic(a(), "old A"));
        ASSERT_TRUE(eng::files::writeAtomic(b(), "old B"));
        // The names are asked for once and kept, because the temporaries written here and the
        // entries of the record must agree.
        const fs::path ta = eng::files::temporaryFor(a()), tb = eng::files::temporaryFor(b());
        // The unnamed stream closes at the end of the statement, so the content is on disk before
        // the next step.
        std::ofstream(ta) << "new A";
        std::ofstream(tb) << "new B";
        if (c.recordInPlace) {
            // Paths in the record are relative to the data folder. Each entry pairs a temporary
            // with the file it is to become.
            const eng::Json list = {
                {{"temp", "data/a/" + ta.filename().string()}, {"file", "data/a/a.json"}},
                {{"temp", "data/b/" + tb.filename().string()}, {"file", "data/b/b.json"}}};
            // The first rename was done before the kill.
            fs::rename(ta, a());
            // The record still lists a, whose temporary has already been renamed away. The next
            // start has to take that entry as done and go on to b.
            std::ofstream(record()) << eng::Json{{"files", list}}.dump();
        }
        // Setting the root stands for the next start: this call finishes or drops what it finds in
        // the folder.
        eng::DataFolder::setRoot(dataDir());
        EXPECT_EQ(onDisk(a()), c.expectA);
        EXPECT_EQ(onDisk(b()), c.expectB);
        EXPECT_FALSE(fs::exists(record()));
        EXPECT_FALSE(fs::exists(ta) || fs::exists(tb)) << "no temporary is left";
    }
}

// A disk that refuses every rename into a file named "b…": a commit stops after its record.
class RenameFaults : public eng::PosixSystem {
public:
    // Looks at the file name alone, not the folder. A refusal is told by false and a reason; other
    // renames, including that of the record itself, go to the real file system.
    bool rename(const fs::path& from, const fs::path& to, std::string& why) override {
        if (to.filename().string().starts_with("b")) {
            why = "refused";
            return false;
        }
        return eng::PosixSystem::rename(from, to, why);
    }
};

TEST_F(StagedWritesTest, ACommitsOwnRecordCarriesItsStepOutAtTheNextStart) {
    engine().init(eng::makeHeadlessBackend(std::make_unique<RenameFaults>()));
    // Names the record must quote: a quotation mark, a backslash, a tab, Japanese.
    const fs::path first = dataDir() / "data/a/a \"q\" \\ \t 名.json", second = dataDir() / "data/b/b.json";
    inFrame([&] {
        // The answers are not checked, since inside a frame the writes are only held; the refusal
        // comes at the commit.
        eng::files::writeAtomic(first, "new A");
        eng::files::writeAtomic(second, "new B");
    });
    ASSERT_TRUE(fs::exists(record())) << "the renames stopped after the record";
    EXPECT_EQ(onDisk(second), "<missing>");

    // The disk that refuses is replaced before the root is set; in the other order, finishing the
    // step would meet the same refusal.
    engine().init(eng::makeHeadlessBackend());
    eng::DataFolder::setRoot(dataDir());
    EXPECT_EQ(onDisk(first), "new A");
    EXPECT_EQ(onDisk(second), "new B");
    EXPECT_FALSE(fs::exists(record()));
}

TEST_F(StagedWritesTest, ARecordNamesOnlyOurOwnTemporariesBesideTheirFiles) {
    ASSERT_TRUE(eng::files::writeAtomic(a(), "old A"));
    // A sibling of the data folder, so that "../" and its name, resolved from the data folder,
    // lead to it.
    const fs::path outside = dataDir().parent_path() / (dataDir().filename().string() + "-outside");
    std::ofstream(dataDir() / "data/a/not-a-temporary") << "evil";
    // The first entry names a file that is not a temporary of a.json. The second would move an
    // ordinary save out of the data folder. Neither may be carried out.
    const eng::Json list = {{{"temp", "data/a/not-a-temporary"}, {"file", "data/a/a.json"}},
                            {{"temp", "data/a/a.json"}, {"file", "../" + outside.filename().string()}}};
    std::ofstream(record()) << eng::Json{{"files", list}}.dump();
    eng::DataFolder::setRoot(dataDir());
    // Covers both entries: a was neither overwritten by the first nor moved away by the second.
    EXPECT_EQ(onDisk(a()), "old A");
    EXPECT_FALSE(fs::exists(outside));
    EXPECT_FALSE(fs::exists(record()));

    // Not valid JSON, as if the record had been cut off while being written. It must cost a
    // warning and leave the files alone.
    std::ofstream(record()) << "{torn";
    eng::DataFolder::setRoot(dataDir());
    EXPECT_EQ(onDisk(a()), "old A");
    EXPECT_TRUE(eng::Log::contains("commit record is damaged", eng::LogLevel::Warning));
}

TEST_F(StagedWritesTest, AFailedCommitKeepsItsFilesTellsTheHandlerAndIsTriedAtTheNextWrite) {
    eng::WriteFaults& disk = faultyDiskWith("old A", "old B");
    int told = 0;
    eng::StagedWrites::setFailureHandler([&](const std::string& why) {
        ++told;
        EXPECT_NE(why.find("No space left on device"), std::string::npos) << why;
    });

    disk.failWrites(1); // the first temporary fits, the second does not
    inFrame([&] {
        eng::files::writeAtomic(a(), "new A");
        eng::files::writeAtomic(b(), "new B");
    });
    EXPECT_EQ(told, 1);
    EXPECT_EQ(onDisk(a()), "old A") << "no file of a failed step reaches the disk";
    EXPECT_EQ(onDisk(b()), "old B");
    // The read gives the content that was kept, although the disk still holds the old one.
    EXPECT_EQ(eng::files::readAll(b()).value(), "new B");
    EXPECT_TRUE(eng::StagedWrites::unsaved());
    // The temporary that did fit must be gone too, not just the one that failed.
    for (const auto& e : fs::recursive_directory_iterator(dataDir()))
        EXPECT_FALSE(eng::files::isTemporaryOf(e.path(), a()) || eng::files::isTemporaryOf(e.path(), b()));

    // Five frames without a write: a retry in any of them would fail again and raise the count.
    step(5);
    EXPECT_EQ(told, 1) << "not tried again every frame";
    disk.heal();
    // A write to an unrelated file is enough to start the retry, and the kept files go with it.
    inFrame([&] { eng::files::writeAtomic(dataDir() / "prefs.json", "{}"); });
    EXPECT_EQ(onDisk(a()), "new A") << "the next save carries what was kept";
    EXPECT_EQ(onDisk(b()), "new B");
    EXPECT_FALSE(eng::StagedWrites::unsaved());
}

TEST_F(StagedWritesTest, AFileIsWrittenOnlyWhenItsContentChanges) {
    eng::WriteFaults& disk = faultyDiskWith("A", "B");

    disk.failWrites(); // from here on, any write that reaches the disk fails
    EXPECT_TRUE(eng::files::writeAtomic(a(), "A")) << "the same content is no write";
    // The same check for held writes: both contents match the disk, so the commit has nothing to
    // write and the fault counter stays at 0.
    inFrame([&] {
        eng::files::writeAtomic(a(), "A");
        eng::files::writeAtomic(b(), "B");
    });
    EXPECT_EQ(disk.failedWrites(), 0);
    EXPECT_FALSE(eng::StagedWrites::unsaved());

    // Outside a frame the failure is answered directly, yet the content is kept for the next step.
    EXPECT_FALSE(eng::files::writeAtomic(a(), "A2")) << "a change is written, and here it fails";
    EXPECT_EQ(onDisk(a()), "A");
    disk.heal();
    // Writing "B" over "B" changes nothing by itself; the step still carries the A2 kept from
    // before.
    inFrame([&] { eng::files::writeAtomic(b(), "B"); });
    EXPECT_EQ(onDisk(a()), "A2") << "what failed is written with the next step";
    EXPECT_EQ(onDisk(b()), "B");
}

} // namespace
