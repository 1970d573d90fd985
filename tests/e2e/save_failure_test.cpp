// A full disk during play: the player is asked at once, nothing already saved is lost, and the
// retry saves the whole half-day once there is room again.
#include "calendar/day_calendar.hpp"
#include "calendar/day_data_json.hpp"
#include "characters/player_data_controller.hpp"
#include "characters/player_manager.hpp"
#include "dialogue/save_failure_notice.hpp"
#include "engine/core/engine.hpp"
#include "engine/io/files.hpp"
#include "persistence/crypt.hpp"
#include "persistence/json_util.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/headless/write_faults.hpp"
#include "support/driven_game.hpp"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// A data file's plain text as the disk holds it, past what the game keeps in memory.
std::string onDisk(const char* gamePath) {
    std::ifstream in(*eng::DataFolder::resolve(gamePath), std::ios::binary);
    return Crypt::Decrypt(std::string(std::istreambuf_iterator<char>(in), {}));
}
std::vector<int> savedDate() {
    std::vector<int> numbers;
    const auto file = JsonUtil::JsonClassData<DayDataJson>(onDisk(DayCalendar::FilePath));
    if (file)
        for (const DayData& d : file->DayData)
            numbers.push_back(d.Num);
    return numbers;
}
int savedMoney() {
    const std::string plain = onDisk("/data/player/player.json");
    return eng::Json::parse(plain.substr(0, plain.find(PlayerDataController::JsonPunctuate[0])))
        .value("Money", -1);
}

class SaveFailureTest : public kigyo::test::DrivenGameTest {
protected:
    void startGame() override {
        auto faults = std::make_unique<eng::WriteFaults>();
        disk = faults.get();
        eng::Engine::current().init(eng::makeHeadlessBackend(std::move(faults)));
        DrivenGameTest::startGame();
    }
    eng::WriteFaults* disk = nullptr;
};

TEST_F(SaveFailureTest, AFullDiskAsksAtOnceKeepsTheSavedHalfDayAndTheRetrySavesTheNewOne) {
    playToTheTownWithoutAJob();
    const std::vector<int> before = date();
    const int money = PlayerManager::GetInstance()->Mystatus.Mydata.Money;
    ASSERT_EQ(savedDate(), before);
    ASSERT_EQ(savedMoney(), money);

    disk->failWrites();
    // The first write of the job's script fails already: the question comes before the script goes on.
    run({"tap アクション", "tap バイト", "idle", "tap 普通のバイト", "idle",
         "expect データを保存できませんでした。", "tap あとで", "advance", "idle"});
    EXPECT_GT(disk->failedWrites(), 0);
    run({"expect データを保存できませんでした。"});
    // The game plays on with the new half-day in memory; the disk keeps the old one whole.
    EXPECT_NE(date(), before);
    EXPECT_EQ(PlayerManager::GetInstance()->Mystatus.Mydata.Money, money + 9000);
    EXPECT_EQ(savedDate(), before);
    EXPECT_EQ(savedMoney(), money);
    // A retry that fails again asks again.
    disk->failWrites();
    run({"tap もう一度", "idle", "expect データを保存できませんでした。"});

    disk->heal();
    run({"tap もう一度", "idle"});
    EXPECT_EQ(savedDate(), date());
    EXPECT_EQ(savedMoney(), money + 9000);
    EXPECT_TRUE(fails("expect データを保存できませんでした。")) << "no question once saved";
}

} // namespace
