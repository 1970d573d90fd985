// Every reader of a data file, given every kind of damage: the fallback, the damaged file kept
// aside whole, a warning, and the part named for the start notice.
#include "calendar/day_calendar.hpp"
#include "characters/character_data_controller.hpp"
#include "characters/player_data_controller.hpp"
#include "dialogue/damage_notice.hpp"
#include "engine/base/log.hpp"
#include "engine/io/files.hpp"
#include "engine/io/prefs.hpp"
#include "items/item_data.hpp"
#include "items/item_manager.hpp"
#include "persistence/crypt.hpp"
#include "persistence/damaged_files.hpp"
#include "support/game_test.hpp"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs each reader of a data file against each kind of damage that applies to it. One table says
// how to read a file through the game and detect its fallback, the other how to put damage in its
// place, and the main test crosses the two. After each read it looks for one copy kept aside, a
// warning, and the right part in the list of reset parts. That list and the log outlive a single
// round, so both are emptied before the reader runs. Further tests check that sound or missing
// files raise no alarm and how the notice is worded.
struct Reader {
    const char* name;
    fs::path file; // relative to the data folder
    const char* part;
    // Tells a damage whether to encrypt its text first, so that wrong JSON gets past decryption
    // and reaches the parser.
    bool encrypted;
    // Reads through the game and says whether the fallback was taken.
    std::function<bool()> readsAsFallback;
};

// Built once on the first call. A new data file is covered by one more entry here, whose lambda
// must go through the game's own reader, since that is what moves the damaged file aside.
const std::vector<Reader>& readers() {
    static const std::vector<Reader> list{
        {"day", "data/day/day-data.json", DamagedFiles::DatePart, true,
         [] { return !DayCalendar::LoadToday().has_value(); }},
        {"player", "data/player/player.json", DamagedFiles::PlayerPart, true,
         [] {
             // Name and money must both be the fallback values, so a record that was only partly
             // reset does not pass.
             const CharacterData me = PlayerDataController::GetPlayerData().first.Mydata;
             return me.Name == PlayerDataController::FallbackName &&
                    me.Money == PlayerDataController::FallbackMoney;
         }},
        {"roster", "data/character/NPCData.json", DamagedFiles::RosterPart, true,
         [] { return CharacterDataController::GetCharacters().empty(); }},
        {"items", "data/item/item_data.json", DamagedFiles::ItemsPart, true,
         [] { return ItemData(ItemManager::JsonDataPath).ItemList.empty(); }},
        {"settings", eng::Prefs::kFileName, DamagedFiles::SettingsPart, false,
         [] {
             // Settings are asked for through Prefs and not returned by a read, so the file has to
             // be loaded again before the missing key says anything about it.
             eng::Prefs::load();
             return !eng::Prefs::hasKey("tutorial");
         }},
    };
    return list;
}

// A kind of damage: puts it at `path`; `sealed` is the reader's own envelope.
struct Damage {
    const char* name;
    std::function<void(const fs::path& path, bool encrypted)> make;
    bool regularFile; // the moved-aside file can be compared byte for byte
    bool forRoster;   // an empty roster file is no damage: the file starts so
};

// The stream is a temporary that closes at the end of the statement, so the bytes are in the file
// before a reader opens it.
void put(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Each entry builds its damage at the path it is given and counts on the folder being there and
// the path itself being free: mkfifo and create_symlink fail on an existing name.
const std::vector<Damage>& damages() {
    static const std::vector<Damage> list{
        {"not Base64", [](const fs::path& p, bool) { put(p, "@@@@ not base64 @@@@"); }, true, true},
        {"not whole blocks", [](const fs::path& p, bool) { put(p, "QUJDREU="); }, true, true},
        {"foreign key", [](const fs::path& p, bool) { put(p, "AAECAwQFBgcICQoLDA0ODw=="); }, true, true},
        {"cut short",
         [](const fs::path& p, bool e) {
             // The 40 bytes of JSON encrypt to 48, or 64 characters. Half of that is 32, already a
             // multiple of four, so the Base64 is valid but holds 24 bytes, a block and a half.
             // The settings text has 20 characters: 20 / 2 / 4 * 4 leaves 8, which breaks off
             // inside the first key.
             const std::string whole = e ? Crypt::Encrypt(R"({"Mylist":[],"DayData":[],"JsonData":[]})")
                                         : std::string(R"({"tutorial":3,"Sound)");
             put(p, whole.substr(0, whole.size() / 2 / 4 * 4));
         },
         true, true},
        {"empty", [](const fs::path& p, bool) { put(p, ""); }, true, false},
        {"not JSON", [](const fs::path& p, bool e) { put(p, e ? Crypt::Encrypt("hello") : "hello"); }, true,
         true},
        {"JSON of another shape",
         [](const fs::path& p, bool e) { put(p, e ? Crypt::Encrypt("[1,2]") : "[1,2]"); }, true, true},
        {"a folder", [](const fs::path& p, bool) { fs::create_directories(p / "inside"); }, false, true},
        {"a pipe", [](const fs::path& p, bool) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, false, true},
        {"a device", [](const fs::path& p, bool) { fs::create_symlink("/dev/zero", p); }, false, true},
        {"far too large",
         [](const fs::path& p, bool) {
             // The file must exist before resize_file can stretch it, here to one byte above 64
             // MiB. It is marked as not comparable although it is a regular file, which spares
             // reading that much twice.
             put(p, "x");
             fs::resize_file(p, (64u << 20) + 1); // sparse: costs no disk
         },
         false, true},
    };
    return list;
}

// A file that cannot be opened gives an empty string and no error.
std::string bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The files beside `path` that hold its damaged content.
std::vector<fs::path> keptAside(const fs::path& path) {
    // Looks for names such as "day-data.json.damaged-" with anything after the dash, so it does
    // not depend on how the copies are numbered.
    std::vector<fs::path> kept;
    const std::string prefix = path.filename().string() + ".damaged-";
    // directory_iterator throws on a missing folder, and a missing folder simply means nothing was
    // kept.
    if (!fs::is_directory(path.parent_path())) return kept;
    for (const auto& e : fs::directory_iterator(path.parent_path()))
        if (e.path().filename().string().rfind(prefix, 0) == 0) kept.push_back(e.path());
    return kept;
}

class DamagedFilesTest : public kigyo::test::GameTest {};

TEST_F(DamagedFilesTest, EveryReaderKeepsEveryKindOfDamageAsideAndSaysWhatWasReset) {
    for (const Reader& reader : readers())
        for (const Damage& damage : damages()) {
            // The string on the right makes this a comparison of text and not of two pointers.
            if (!damage.forRoster && reader.part == std::string(DamagedFiles::RosterPart)) continue;
            SCOPED_TRACE(std::string(reader.name) + " file, " + damage.name);
            const fs::path path = dataDir() / reader.file;
            // Clears what the last round left, whether a file, folder, pipe or link; for a link
            // only the link goes, not the device. The settings file lies directly in the data
            // folder, so there just the file is removed and not the whole folder.
            fs::remove_all(path.parent_path() == dataDir() ? path : path.parent_path());
            fs::create_directories(path.parent_path());
            damage.make(path, reader.encrypted);
            // Taken before the read, which moves the file away. Pipes and devices are left out
            // because opening a pipe without a writer blocks and /dev/zero never ends.
            const std::string before = damage.regularFile ? bytesOf(path) : "";
            eng::Log::clear();
            // The result is dropped on purpose: parts noted earlier would spoil the exact one-part
            // list expected below.
            DamagedFiles::TakeResetParts();

            EXPECT_TRUE(reader.readsAsFallback());
            const auto kept = keptAside(path);
            // Must be an ASSERT, since kept[0] is used further down and would not exist in an
            // empty list.
            ASSERT_EQ(kept.size(), 1u) << "the damaged file is kept aside once";
            if (damage.regularFile) {
                EXPECT_EQ(bytesOf(kept[0]), before) << "kept whole";
            }
            EXPECT_TRUE(eng::Log::contains("is kept as", eng::LogLevel::Warning));
            EXPECT_EQ(DamagedFiles::TakeResetParts(), std::vector<std::string>{reader.part});
            // The settings copies lie in the data folder itself, which the clean-up above does not
            // empty, so one left here would make the next round count two.
            fs::remove_all(kept[0]);
        }
}

TEST_F(DamagedFilesTest, SoundAndMissingFilesAreNoDamage) {
    // Missing files start a new game; the files the game writes read back untouched.
    for (const Reader& reader : readers())
        reader.readsAsFallback();
    // From here the game writes its own files, and the second pass over the readers checks that
    // none of them is taken for damage. The results of both passes are ignored, as a fallback is
    // right for a missing file.
    DayCalendar::SaveToday(DayCalendar::GetDayDataInit());
    eng::Prefs::setInt("tutorial", 3);
    PlayerDataController::GetPlayerData();
    CharacterDataController::SaveCharacteres(std::vector<CharacterData>{});
    JsonUtil::CreateJsonFileEncrypt(ItemData(ItemManager::JsonDataPath).ToJson(), ItemManager::JsonDataPath);
    for (const Reader& reader : readers())
        reader.readsAsFallback();
    EXPECT_EQ(DamagedFiles::TakeResetParts(), std::vector<std::string>{});
    for (const Reader& reader : readers())
        EXPECT_TRUE(keptAside(dataDir() / reader.file).empty()) << reader.name;
}

TEST_F(DamagedFilesTest, TheNoticeNamesEveryPartOnce) {
    // No reset parts give an empty text, which leaves nothing to announce.
    EXPECT_EQ(DamageNotice::Text({}), "");
    EXPECT_EQ(DamageNotice::Text({DamagedFiles::DatePart, DamagedFiles::SettingsPart}),
              "データが壊れていたため、\n日付・設定を\n最初の状態に戻しました。");
}

} // namespace
