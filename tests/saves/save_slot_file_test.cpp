// The slot file: whatever it holds, opening the slot panel never crashes and never loses a
// slot for good; a save killed half-way leaves the old or the new file whole.
#include "characters/player_manager.hpp"
#include "engine/base/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/io/files.hpp"
#include "engine/io/prefs.hpp"
#include "persistence/crypt.hpp"
#include "persistence/json_util.hpp"
#include "saves/save_data.hpp"
#include "saves/save_data_controller.hpp"
#include "support/game_test.hpp"
#include "support/killed_writer.hpp"
#include "support/memory_data_folder.hpp"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace kigyo::test {
namespace {

// Slot files, whole or damaged, are written straight to disk and then read through a
// SaveDataController, and the slots it ends up with are compared with the expected ones. The
// helpers build slot JSON, encrypt it and store it, so a test has to write its file before it
// calls Initialize on the panel. The derived crash fixture instead lets a process save without
// end, kills it at varying moments and reads back what is left in the file.
class SlotFileTest : public GameTest {
protected:
    // The component is created on first use and then reused, so every call within a test sees the
    // same list and the same focus.
    SaveDataController& panel() {
        if (!panel_) panel_ = eng::World::create("Slots").addComponent<SaveDataController>();
        return *panel_;
    }
    static std::filesystem::path file(const char* name = SaveDataController::filename) {
        return *eng::DataFolder::resolve(std::string(SaveDataController::directory) + name);
    }
    // The content is stored exactly as given, without encryption, which lets a test write a file
    // that cannot be decrypted.
    static void writeRaw(const std::string& content) {
        std::filesystem::create_directories(file().parent_path());
        ASSERT_TRUE(eng::files::writeAtomic(file(), content));
    }
    static void writePlain(const std::string& json) { writeRaw(Crypt::Encrypt(json) + "\n"); }
    // The extra text is pasted in before the closing brace, so it must be empty or start with a
    // comma. For example, slot(1, 7) gives {"Number":1,"MahjongWon":7}.
    static std::string slot(int number, int won, const std::string& extra = "") {
        return R"({"Number":)" + std::to_string(number) + R"(,"MahjongWon":)" + std::to_string(won) + extra +
               "}";
    }
    // The numbers come in list order, unsorted, so comparing them also checks the order of the
    // slots.
    std::vector<int> numbers() {
        std::vector<int> n;
        for (const SaveData& s : panel().list.saveDatas)
            n.push_back(s.Number);
        return n;
    }

private:
    SaveDataController* panel_ = nullptr;
};

TEST_F(SlotFileTest, DamagedFilesNeverCrashAndKeepWhatIsWhole) {
    struct Case {
        const char* what;
        std::string raw; // the file as stored
        std::vector<int> slots;
        // This is compared only when at least one slot is expected; the zeros in the empty cases
        // are fillers.
        int firstWon;   // MahjongWon of the first slot read
        bool keptAside; // the file was unreadable and has been moved aside
    };
    const auto sealed = [](const std::string& json) { return Crypt::Encrypt(json) + "\n"; };
    // Damage is judged at three levels. A file that does not decrypt to a JSON object is moved
    // aside; an object without a usable saveDatas list just gives no slots; and inside a list only
    // the bad entries are dropped. So of the numbers 3, -1, 99 and 0 only 0 stays, with its 4
    // wins, and of three slots numbered 1 the first stays, with 7. A slot whose other fields have
    // wrong types is still kept.
    const std::vector<Case> cases{
        {"empty file", "", {}, 0, false},
        {"not an envelope", "%%% not base64 %%%", {}, 0, true},
        {"no JSON inside", sealed("{{{"), {}, 0, true},
        {"a list at the top", sealed("[1,2]"), {}, 0, true},
        {"wrong key", sealed(R"({"slots":[)" + slot(0, 1) + "]}"), {}, 0, false},
        {"slots not a list", sealed(R"({"saveDatas":7})"), {}, 0, false},
        {"wrong types inside a slot",
         sealed(R"({"saveDatas":[)" +
                slot(1, 4,
                     R"(,"PlayerData":5,"CharactersData":{},"Day":"x","Item":[1],"StoryData":[true,"a"],)"
                     R"("EternalItemUsed":"no","Dispatch":3)") +
                R"(,"not a slot",)" + slot(2, 5, R"(,"MahjongWon":"many")") + "]}"),
         {1, 2},
         4,
         false},
        {"numbers out of range",
         sealed(R"({"saveDatas":[)" + slot(3, 1) + "," + slot(-1, 2) + "," + slot(99, 3) + "," + slot(0, 4) +
                "]}"),
         {0},
         4,
         false},
        {"three slots with one number",
         sealed(R"({"saveDatas":[)" + slot(1, 7) + "," + slot(1, 8) + "," + slot(1, 9) + "]}"),
         {1},
         7,
         false},
        {"a number that is no number", sealed(R"({"saveDatas":[{"Number":"one"}]})"), {}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A file moved aside by an earlier case would otherwise make the existence check below
        // pass or fail wrongly.
        std::filesystem::remove(file(SaveDataController::damagedFilename));
        writeRaw(c.raw);
        // The panel is shared by all cases, so its list is emptied to keep slots of the previous
        // case out of the result.
        panel().list = {};
        panel().Initialize();
        EXPECT_EQ(numbers(), c.slots);
        if (!c.slots.empty()) {
            EXPECT_EQ(panel().list.saveDatas.front().MahjongWon, c.firstWon);
        }
        EXPECT_EQ(std::filesystem::exists(file(SaveDataController::damagedFilename)), c.keptAside);
        if (c.keptAside) {
            const auto aside = eng::files::readAll(file(SaveDataController::damagedFilename));
            EXPECT_EQ(aside, c.raw) << "the damaged file is kept as it was";
        }
        // Every slot read can be shown; the file is now in normal form.
        for (int i = 0; i < SaveData::SlotCount; ++i)
            panel().ForcusData(i);
        // Reading from disk again checks what Initialize left in the file, not just the list in
        // memory. Where no slots are expected, an unreadable or absent file counts as zero slots.
        const auto reread = JsonUtil::LoadJsonFileDecrypt<SaveDataList>(SaveDataController::FilePath());
        if (!c.slots.empty()) {
            ASSERT_TRUE(reread.has_value());
        }
        EXPECT_EQ(reread ? reread->saveDatas.size() : 0u, c.slots.size());
    }
}

TEST_F(SlotFileTest, AMissingFileIsCreatedWithTenSavesOnce) {
    panel().Initialize();
    EXPECT_TRUE(std::filesystem::exists(file()));
    // The fallback of -1 tells a preference that was never set from a stored number.
    EXPECT_EQ(eng::Prefs::getInt("SaveDataNum", -1), 10);
    eng::Prefs::setInt("SaveDataNum", 3);
    std::filesystem::remove(file());
    panel().Initialize();
    EXPECT_EQ(eng::Prefs::getInt("SaveDataNum", -1), 3) << "a value already there stays";
}

TEST_F(SlotFileTest, AbilityTextsShowTheBonusOfAPermanentItem) {
    struct Case {
        int level;
        int used;
        const char* text;
    };
    // The stored level already includes the bonus, and one used item is worth 2. Level 17
    // therefore shows as 15 plus 2 and level 12 as 10 plus 2. The red colour depends on the level
    // without the bonus: it appears at 15 but not at 10.
    for (const Case& c : {Case{17, 1, "<color=#FF0000>15</color><color=#FFFF00>+2</color>"},
                          Case{12, 1, "10<color=#FFFF00>+2</color>"},
                          Case{15, 0, "<color=#FF0000>15</color>"}, Case{7, 0, "7"}}) {
        SaveData s;
        s.PlayerData.Level[0] = c.level;
        s.EternalItemUsed[0].ItemPref = c.used;
        EXPECT_EQ(SaveDataController::GetLevelText(s, 0), c.text) << c.level << " " << c.used;
    }
}

TEST_F(SlotFileTest, ASlotWithoutADateShowsNoDateAndSurvivesTheRoundTrip) {
    // An empty Day list and an Item with empty JsonData both stand for no value, and must be read
    // as empty optionals.
    writePlain(R"({"saveDatas":[)" + slot(0, 0, R"(,"Day":[],"Item":{"JsonData":[]})") + "]}");
    panel().Initialize();
    ASSERT_EQ(numbers(), std::vector<int>{0});
    EXPECT_FALSE(panel().list.saveDatas[0].Day.has_value());
    EXPECT_FALSE(panel().list.saveDatas[0].Item.has_value());
    EXPECT_EQ(SaveDataController::Explain(panel().list.saveDatas[0]).back(), '\n')
        << "the date line is empty";
}

// A save killed at any moment leaves the slot file old or new, never torn, and never loses
// a slot saved before.
class SlotCrashTest : public SlotFileTest {
protected:
    void SetUp() override {
        SlotFileTest::SetUp();
        memory_.emplace();
    }
    // The memory folder is released before the base fixture is torn down, the reverse of the order
    // in SetUp.
    void TearDown() override {
        memory_.reset();
        SlotFileTest::TearDown();
    }

    // Saves into slots 0, 1, 2 in turn, the wallet counting up, until killed.
    [[noreturn]] void saveForever(int firstMoney, int progress) {
        eng::Prefs::setInt("SaveDataNum", 1 << 30);
        const char done = 1;
        for (int money = firstMoney;; ++money) {
            PlayerManager::GetInstance()->Mystatus.Mydata.Money = money;
            // The slot follows from the wallet, so every saved slot satisfies Money % SlotCount ==
            // Number. The test relies on this to recognise a slot made of two saves. With three
            // slots, a start of 100000 saves into slot 1 first.
            panel().forcus = money % SaveData::SlotCount;
            panel().MyDataSave();
            (void)!::write(progress, &done, 1);
        }
    }

private:
    std::optional<MemoryDataFolder> memory_;
};

TEST_F(SlotCrashTest, KilledSavesLoseNoSlot) {
    // The fixed seed repeats the sequence of generator values from run to run, though the exact
    // moment of each kill still depends on scheduling.
    std::mt19937 gen(20261225);
    std::uniform_int_distribution<int> savesBeforeKill(0, 5);
    std::uniform_int_distribution<int> delayUs(0, 3000);
    constexpr int kRounds = 60;
    std::size_t slotsBefore = 0;
    int roundsWithNewContent = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Each round counts from its own base, 100000, 200000 and so on, so a wallet at or above
        // the base can only have been saved in this round.
        const int base = (round + 1) * 100000;
        const int saves = savesBeforeKill(gen);
        ASSERT_EQ(killWhileWriting([this, base](int progress) { saveForever(base, progress); }, saves,
                                   std::chrono::microseconds(delayUs(gen))),
                  KillResult::Killed);

        // Clearing the log here limits the check at the end of the round to messages logged by
        // this read.
        eng::Log::clear();
        const auto read = JsonUtil::LoadJsonFileDecrypt<SaveDataList>(SaveDataController::FilePath());
        // Until a round has left a slot behind, the file may rightly be absent; from then on it
        // must be readable after every kill.
        if (slotsBefore > 0) {
            ASSERT_TRUE(read.has_value()) << "the slot file is torn or lost";
        }
        const std::size_t slots = read ? read->saveDatas.size() : 0;
        EXPECT_GE(slots, slotsBefore) << "a slot was lost";
        bool changed = false;
        if (read)
            for (const SaveData& s : read->saveDatas) {
                EXPECT_EQ(s.PlayerData.Mydata.Money % SaveData::SlotCount, s.Number)
                    << "a slot mixes two saves";
                changed = changed || s.PlayerData.Mydata.Money >= base;
            }
        roundsWithNewContent += changed;
        slotsBefore = slots;
        EXPECT_FALSE(eng::Log::contains("暗号化エラー"));
    }
    // More than 15 of the 60 rounds must leave a save of their own, otherwise the kills came too
    // early to test anything.
    EXPECT_GT(roundsWithNewContent, kRounds / 4) << "the kills must land while saving";
    EXPECT_EQ(slotsBefore, 3u);
}

} // namespace
} // namespace kigyo::test
