// A game packed as one file and put back: an accepted bundle replaces the game's files byte for
// byte (and removes those it lacks); a damaged one is refused and leaves every file as it was.
#include "engine/io/bundle.hpp"
#include "engine/io/files.hpp"
#include "engine/io/prefs.hpp"
#include "saves/game_carry.hpp"
#include "support/game_test.hpp"

#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;
using eng::bundle::Fault;

// The tests run bundles through GameCarry and compare the whole data folder before and after. The
// fixture starts each test with two known game files and one preference; bundles come from
// GameCarry::Pack, from eng::bundle::pack or from withChecksum, and go into GameCarry::Apply. Its
// fault result, its callback and a folder() snapshot then show whether the import took place in
// full or not at all.
class GameCarryTest : public kigyo::test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        put("/data/player/player.json", "PLAYER-A\n");
        put("/data/item/item_data.json", "ITEMS-A");
        eng::Prefs::setInt("tutorial", 3);
    }
    // ASSERT_TRUE returns only from this helper, so a failed write is reported while the calling
    // test goes on.
    static void put(const std::string& gamePath, const std::string& content) {
        ASSERT_TRUE(eng::files::writeAtomic(*eng::DataFolder::resolve(gamePath), content));
    }
    // Every file of the data folder but the log, by its path inside.
    std::map<std::string, std::string> folder() const {
        // The keys are relative paths with forward slashes, such as data/player/player.json, and
        // the sorted map makes two snapshots comparable whatever order the directory is walked in.
        std::map<std::string, std::string> all;
        for (const auto& f : fs::recursive_directory_iterator(dataDir()))
            if (f.is_regular_file() && f.path().filename() != "kigyo.log")
                all[f.path().lexically_relative(dataDir()).generic_string()] = *eng::files::readAll(f.path());
        return all;
    }
    // A bundle of this game's format with a correct checksum around any body.
    static std::string withChecksum(std::string body) {
        // The checksum covers the header line as well as the body, so the header has to be joined
        // on before crc32 runs. With a correct checksum in place, a refusal must come from the
        // entries themselves.
        const std::string head =
            std::string(GameCarry::Format) + " " + std::to_string(GameCarry::Version) + "\n";
        body = head + body;
        char crc[16];
        std::snprintf(crc, sizeof crc, "%08x", static_cast<unsigned>(eng::bundle::crc32(body)));
        return body + "crc32 " + crc + "\n";
    }
};

TEST_F(GameCarryTest, AnImportReplacesTheGameByteForByte) {
    const std::string bundle = eng::bundle::pack(
        GameCarry::Format, GameCarry::Version,
        {{"player.json", "PLAYER-B\n"}, {"prefs.json", R"({"tutorial":1,"BgmVolume":0.25})"}});
    // The callback sets this flag during Apply: an accepted bundle must call it, a refused one
    // must not.
    bool warned = false;
    ASSERT_EQ(GameCarry::Apply(bundle, [&] { warned = true; }), Fault::None);
    EXPECT_TRUE(warned);
    const auto files = folder();
    EXPECT_EQ(files.at("data/player/player.json"), "PLAYER-B\n");
    EXPECT_FALSE(files.contains("data/item/item_data.json")) << "a file the bundle lacks is removed";
    EXPECT_EQ(eng::Prefs::getInt("tutorial"), 1) << "the settings are read again";
    EXPECT_FLOAT_EQ(eng::Prefs::getFloat("BgmVolume"), 0.25f);
}

TEST_F(GameCarryTest, ExportThenImportGivesTheSameFiles) {
    // The snapshot follows Pack, so anything packing itself writes to the folder is part of the
    // expected state. The import then has to undo two changes: an overwritten player.json and an
    // added day-data.json.
    const std::string bundle = GameCarry::Pack();
    const auto before = folder();
    put("/data/player/player.json", "PLAYER-C\n");
    put("/data/day/day-data.json", "DAY-C");
    ASSERT_EQ(GameCarry::Apply(bundle), Fault::None);
    EXPECT_EQ(folder(), before);
}

TEST_F(GameCarryTest, ADamagedBundleIsRefusedAndChangesNothing) {
    const std::string good = GameCarry::Pack();
    std::string flipped = good;
    // One letter is replaced by another, so the length and every size field still hold and only
    // the checksum disagrees.
    flipped[flipped.find("PLAYER-A")] = 'Q';
    const struct {
        const char* what;
        std::string bundle;
        Fault fault;
    } cases[] = {
        {"truncated", good.substr(0, good.size() / 2), Fault::Damaged},
        {"cut before the checksum", good.substr(0, good.size() - 1), Fault::Damaged},
        {"bad checksum", flipped, Fault::Damaged},
        {"a ../x name", withChecksum("file ../x 1\nx\nfile player.json 1\np\n"), Fault::Damaged},
        {"a path to a game file", withChecksum("file data/player/player.json 1\np\n"), Fault::Damaged},
        {"an unknown name", withChecksum("file player.json 1\np\nfile evil.sh 1\nx\n"), Fault::Damaged},
        {"a huge size field", withChecksum("file player.json 99999999999999\np\n"), Fault::Damaged},
        {"a size past the end", withChecksum("file player.json 50\np\n"), Fault::Damaged},
        {"a negative size", withChecksum("file player.json -1\np\n"), Fault::Damaged},
        {"a file twice", withChecksum("file player.json 1\np\nfile player.json 1\nq\n"), Fault::Damaged},
        {"no player", withChecksum("file prefs.json 2\n{}\n"), Fault::Damaged},
        {"an unknown version",
         eng::bundle::pack(GameCarry::Format, GameCarry::Version + 1, {{"player.json", "p"}}),
         Fault::UnknownVersion},
        {"not a bundle", "PNG\x89 not ours", Fault::NotABundle},
    };
    // One snapshot serves all the cases, so a change left behind by any refused bundle also shows
    // up in those after it.
    const auto before = folder();
    for (const auto& c : cases) {
        bool warned = false;
        EXPECT_EQ(GameCarry::Apply(c.bundle, [&] { warned = true; }), c.fault) << c.what;
        EXPECT_FALSE(warned) << c.what;
        EXPECT_EQ(folder(), before) << c.what;
        // The preference held in memory is checked too, since the folder comparison sees only
        // files.
        EXPECT_EQ(eng::Prefs::getInt("tutorial"), 3) << c.what;
    }
}

} // namespace
