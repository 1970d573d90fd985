// Moving a game to another device through the settings screen, with the driver's presses only:
// the export writes one file to the download folder, and the import into a new data folder
// brings back the same game; a damaged file is refused and the game plays on untouched.
#include "app/game_automation.hpp"
#include "app/game_boot.hpp"
#include "characters/player_manager.hpp"
#include "engine/base/log.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/statics.hpp"
#include "engine/io/assets.hpp"
#include "engine/io/bundle.hpp"
#include "engine/io/files.hpp"
#include "engine/io/prefs.hpp"
#include "platform/headless/headless_backend.hpp"
#include "saves/game_carry.hpp"
#include "saves/game_carry_dialogs.hpp"
#include "support/driven_game.hpp"
#include "support/fresh_game.hpp"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Plays a game in one data folder, exports it through the settings screen, then boots a second
// game in the same process on another data folder and imports the file there. Both devices share
// the temporary download folder and the output stream, while the data folder and the driver
// change. Steps for the first game go through run, steps for the second through runOther. The
// other tests stay on one device and check how a damaged or absent file is answered.
class GameCarryPlayTest : public kigyo::test::DrivenGameTest {
protected:
    void SetUp() override {
        downloads = kigyo::test::makeTempDir("kigyo-downloads");
        ::setenv("XDG_DOWNLOAD_DIR", downloads.c_str(), 1);
        // The variable has to be set before this call, so that no step of the game can see the
        // machine's own download folder.
        DrivenGameTest::SetUp();
        playToTheTownWithoutAJob();
    }
    void TearDown() override {
        DrivenGameTest::TearDown();
        ::unsetenv("XDG_DOWNLOAD_DIR");
        std::error_code ec;
        fs::remove_all(downloads, ec);
        if (!otherDevice.empty()) fs::remove_all(otherDevice, ec);
    }
    std::vector<fs::path> bundles() const {
        std::vector<fs::path> found;
        for (const auto& f : fs::directory_iterator(downloads))
            if (f.path().extension() == GameCarry::Extension) found.push_back(f.path());
        return found;
    }
    bool printed(const std::string& text) const { return out.str().find(text) != std::string::npos; }
    static CharacterData& me() { return PlayerManager::GetInstance()->Mystatus.Mydata; }

    // The same program started on another device: a new data folder, a new game to the town.
    void startOnAnotherDevice() {
        otherDevice = kigyo::test::makeTempDir("kigyo-other-device");
        eng::resetAll();
        eng::Engine::current().init(eng::makeHeadlessBackend());
        // The new root comes before the prefs are loaded and the game boots, so both start from
        // the empty folder and not from the first device's files.
        eng::DataFolder::setRoot(otherDevice);
        eng::Assets::setRoot(KIGYO_TEST_ASSETS);
        eng::Log::setEcho(false);
        eng::Prefs::load();
        GameBoot::Start();
        other = std::make_unique<eng::Driver>(out);
        GameAutomation::Register(*other);
        ASSERT_FALSE(kigyo::test::driveToTheTown(*other));
    }
    // ADD_FAILURE reports the refused line without ending the test; the false result lets the
    // caller's ASSERT_TRUE do that.
    bool runOther(const std::vector<std::string>& lines) {
        const auto refusal = kigyo::test::runLines(*other, lines);
        if (refusal) ADD_FAILURE() << refusal->line << ": " << refusal->why << "\n" << out.str();
        return !refusal;
    }

    fs::path downloads, otherDevice;
    // Null until startOnAnotherDevice has run, so runOther may only be called after it.
    std::unique_ptr<eng::Driver> other;
};

TEST_F(GameCarryPlayTest, AnExportedGameImportedOnAnotherDeviceIsTheSameGame) {
    // A game that differs from a new one: half-days spent, money and a setting of its own.
    for (int halfDay = 0; halfDay < 2; ++halfDay)
        ASSERT_TRUE(run({"enter House", "idle", "tap 休憩する", "advance", "idle"}));
    ASSERT_TRUE(run({"set-pref BgmVolume 0.25"}));
    me().Money = 777777;
    PlayerManager::GetInstance()->SavePlayerData();
    // Two rests moved the date from Tuesday morning {0, 1, 0, 0, 0} through {1, 1, 0, 0, 0} to
    // Wednesday morning {0, 2, 0, 0, 0}.
    const std::vector<int> playedDate = date();

    ASSERT_TRUE(
        run({"tap 設定", "idle", "tap エクスポート", "idle", "expect いまのゲームを", "tap はい", "idle"}));
    ASSERT_TRUE(run({"expect " + std::string(GameCarryDialogs::ExportedText), "advance", "idle"}));
    const auto written = bundles();
    ASSERT_EQ(written.size(), 1u);
    const auto bundle = eng::files::readAll(written[0]);
    ASSERT_TRUE(bundle);

    startOnAnotherDevice();
    // Without this difference the same comparison after the import would pass even if nothing had
    // been imported.
    ASSERT_NE(date(), playedDate);
    ASSERT_TRUE(runOther(
        {"tap 設定", "idle", "tap インポート", "idle", "expect 置き換わります", "tap はい", "idle"}));
    ASSERT_TRUE(runOther({"expect " + std::string(GameCarryDialogs::ImportedText), "advance", "idle"}));
    EXPECT_EQ(date(), playedDate);
    EXPECT_EQ(me().Money, 777777);
    EXPECT_FLOAT_EQ(eng::Prefs::getFloat("BgmVolume"), 0.25f);
    EXPECT_TRUE(runOther({"tap 設定", "idle", "expect 設定"})) << "the game plays on";

    // The encrypted files arrived as they were written.
    const auto entries =
        eng::bundle::unpack(*bundle, {GameCarry::Format, GameCarry::Version, [](auto) { return true; }});
    ASSERT_TRUE(entries.ok());
    // A name gets in only when a file below the new data folder has both that name and exactly the
    // bundled bytes. An unreadable file gives an empty optional, which equals no content.
    std::vector<std::string> same;
    for (const auto& e : entries.entries)
        for (const auto& f : fs::recursive_directory_iterator(otherDevice))
            if (f.path().filename() == e.name && eng::files::readAll(f.path()) == e.content)
                same.push_back(e.name);
    for (const char* name : {"player.json", "day-data.json", "NPCData.json"})
        EXPECT_NE(std::find(same.begin(), same.end(), name), same.end()) << name;
}

TEST_F(GameCarryPlayTest, ADamagedFileIsRefusedAndTheGamePlaysOn) {
    me().Money = 4321;
    PlayerManager::GetInstance()->SavePlayerData();
    const std::vector<int> before = date();
    // The file breaks off right after the line announcing player.json, with none of its content.
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // import is tapped.
    std::ofstream(downloads / "kigyo-20261225-120000.kigyo")
        << GameCarry::Format << " 1\nfile player.json 5\n";
    ASSERT_TRUE(run({"tap 設定", "idle", "tap インポート", "idle", "tap はい", "idle"}));
    ASSERT_TRUE(run({"expect 壊れている", "advance", "idle"}));
    EXPECT_EQ(me().Money, 4321);
    EXPECT_EQ(date(), before);
    EXPECT_TRUE(run({"expect 設定"})) << "the settings screen stays open";
}

TEST_F(GameCarryPlayTest, AnImportWithoutAFileSaysSo) {
    // SetUp makes a new download folder for each test, so there is nothing here to import.
    ASSERT_TRUE(run(
        {"tap 設定", "idle", "tap インポート", "idle", "tap はい", "idle", "expect 見つかりませんでした"}));
}

} // namespace
