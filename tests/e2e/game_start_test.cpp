// The whole game in-process through the automation driver: boot, title, the game screen's start
// order, the first turn check, and the files the game writes.
#include "app/game_automation.hpp"
#include "app/game_boot.hpp"
#include "app/game_controller.hpp"
#include "calendar/day_calendar.hpp"
#include "calendar/day_canvas_manager.hpp"
#include "calendar/day_data.hpp"
#include "characters/player_manager.hpp"
#include "company/dispatch_manager.hpp"
#include "dialogue/event_modal_manager.hpp"
#include "engine/automation/driver.hpp"
#include "engine/base/log.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/core/statics.hpp"
#include "engine/core/world.hpp"
#include "engine/io/files.hpp"
#include "engine/io/prefs.hpp"
#include "engine/ui/screens.hpp"
#include "events/confirm_event_manager.hpp"
#include "events/main_story_manager.hpp"
#include "field/building_move_manager.hpp"
#include "frame/scene_manager.hpp"
#include "items/item_manager.hpp"
#include "persistence/crypt.hpp"
#include "persistence/json_util.hpp"
#include "start/root.hpp"
#include "support/driven_game.hpp"
#include "support/fresh_game.hpp"

#include <string>
#include <vector>

namespace {

class GameStartTest : public kigyo::test::DrivenGameTest {
protected:
    // From boot until the game screen waits after its first check, as a new player: the title asks
    // for a name (the offered one is kept) and, unless the tutorial is pending, whether to play
    // it (no).
    void reachGame() {
        run({"idle", "tap スタート", "idle", "tap 決定", "idle", "tap はい", "idle"});
        if (eng::Prefs::getInt("tutorial", 0) != 0) run({"tap いいえ", "idle"});
    }
    // A player who already has a name goes from the title straight to the game.
    static void nameThePlayer() {
        PlayerManager::GetInstance()->Mystatus.Mydata.Name = "K井";
        PlayerManager::GetInstance()->SavePlayerData();
    }
};

TEST_F(GameStartTest, AFreshGameWithTheTutorialDoneReachesTuesdayMorningWithTheStrip) {
    eng::Prefs::setInt("tutorial", 3);
    reachGame();
    run({"expect 火水木金", "expect 所持金：100,000円", "state"});
    const eng::Json state = eng::Json::parse(out.str());
    const eng::Json tuesdayMorning = eng::Json::parse(
        R"([{"Num":0,"State":0},{"Num":1,"State":1},{"Num":0,"State":2},{"Num":0,"State":3},{"Num":0,"State":4}])");
    EXPECT_EQ(state["date"], tuesdayMorning);
    for (const char* key : {"player", "roster", "items", "prefs", "screens", "log"})
        EXPECT_TRUE(state.contains(key)) << key;
    EXPECT_EQ(state["player"]["Mydata"]["Money"], 100000);
    // The new player is an employee: Tuesday morning opens the morning work first.
    EXPECT_FALSE(ConfirmEventManager::Instance->PlayerTurn);
    run({"expect 今日も朝から仕事だ。"});
    EXPECT_FALSE(Root::FirstAwake);
    EXPECT_TRUE(BuildingMoveManager::Instance->buildingMoveButton->activeSelf())
        << "callback B shows the button";

    // The morning's work spends the half-day and moves the strip on.
    run({"advance", "idle", "expect PM"});
    EXPECT_EQ(date(), (std::vector<int>{1, 1, 0, 0, 0}));
}

TEST_F(GameStartTest, StartOrderOfTheGameScreen) {
    eng::Prefs::setInt("tutorial", 3);
    std::vector<std::string> calls;
    // Every calendar step reports through the non-player hook: it shows when the first-morning
    // advance happened relative to the turn-check manager and the first check.
    nameThePlayer();
    DayCanvasManager::CreateNonPlayerInit = [&calls] {
        calls.push_back(std::string("NextTime confirm=") + (ConfirmEventManager::Instance ? "yes" : "no") +
                        " firstAwake=" + (Root::FirstAwake ? "yes" : "no"));
    };
    run({"idle", "tap スタート"});
    // Step until the game screen has run its start sequence, noting what it set up at once.
    std::vector<std::string> componentsAtLoad, loadsAtLoad;
    bool firstCheckSeen = false;
    for (int i = 0; i < 600 && !(ConfirmEventManager::Instance && ConfirmEventManager::Instance->PlayerTurn);
         ++i) {
        driver.stepFrames(1);
        if (componentsAtLoad.empty() && eng::World::find(GameController::SceneName) &&
            EventModalManager::Instance) {
            for (const auto& c : eng::World::find(GameController::SceneName)->components())
                componentsAtLoad.push_back(typeid(*c).name());
            for (const auto& op : SceneManager::Instance->LoadingList)
                loadsAtLoad.push_back(op.screen());
            EXPECT_EQ(ConfirmEventManager::Instance, nullptr) << "callback A runs after the start sequence";
            EXPECT_FALSE(DispatchManager::Instance->enabled()) << "no founding yet: dispatch stays off";
        }
        if (!firstCheckSeen && !Root::FirstAwake) {
            firstCheckSeen = true;
            calls.push_back("first check");
        }
    }
    const std::vector<std::string> expectedComponents{
        typeid(GameController).name(), typeid(EventModalManager).name(), typeid(ItemManager).name(),
        typeid(MainStoryManager).name(), typeid(DispatchManager).name()};
    EXPECT_EQ(componentsAtLoad, expectedComponents);
    // The calendar strip, then the field (behind the title's curtain, which is still up), then the menu bar.
    EXPECT_EQ(loadsAtLoad, (std::vector<std::string>{"DayCanvas", "Field", "MenuButton"}));
    EXPECT_EQ(calls, (std::vector<std::string>{"NextTime confirm=yes firstAwake=yes",
                                               "NextTime confirm=yes firstAwake=yes", "first check"}));
    EXPECT_TRUE(eng::Log::contains("Game読み込み成功"));
}

TEST_F(GameStartTest, WithMorningWorkSkippedTheFirstCheckMovesOnToTheAfternoon) {
    eng::Prefs::setInt("tutorial", 3);
    eng::Prefs::setInt("Morning", 1);
    reachGame();
    EXPECT_EQ(date(), (std::vector<int>{1, 1, 0, 0, 0})) << "Tuesday morning is skipped for the employee";
    EXPECT_TRUE(run({"enter House", "idle", "expect 勉強する"})) << "the home offers the afternoon's study";
}

TEST_F(GameStartTest, TheFirstMorningAdvanceOnlyAppliesToAnAllZeroDate) {
    eng::Prefs::setInt("tutorial", 3);
    // Wednesday afternoon of week 2 in March, year 1.
    DayCalendar::SaveToday({{1, 0}, {2, 1}, {1, 2}, {2, 3}, {0, 4}});
    reachGame();
    EXPECT_EQ(date(), (std::vector<int>{1, 2, 1, 2, 0}));
    run({"expect 第2週", "expect 水木金"});
}

TEST_F(GameStartTest, WithTheTutorialPendingTheGameHidesTheBuildingsAndRunsNoCheck) {
    // With the tutorial pending the name entry asks no tutorial question.
    run({"idle", "tap スタート", "idle", "tap 決定", "idle", "tap はい"});
    for (int i = 0; i < 300; ++i)
        driver.stepFrames(1);
    ASSERT_NE(ConfirmEventManager::Instance, nullptr);
    EXPECT_TRUE(Root::FirstAwake) << "no turn check before the tutorial has run";
    EXPECT_FALSE(BuildingMoveManager::Instance->control->activeSelf());
    EXPECT_EQ(date(), (std::vector<int>{0, 0, 0, 0, 0}));
    run({"expect ある朝。"}); // the tutorial's morning talk has begun
    std::string why;
    EXPECT_FALSE(driver.execute("expect ホーム", why)) << "the menu bar stays hidden during the tutorial";
}

TEST_F(GameStartTest, TheFilesTheGameWritesDecryptToCompactJson) {
    eng::Prefs::setInt("tutorial", 3);
    reachGame();
    const auto dayFile = eng::files::readAll(*eng::DataFolder::resolve("/data/day/day-data.json"));
    ASSERT_TRUE(dayFile);
    EXPECT_EQ(Crypt::Decrypt(*dayFile),
              R"({"DayData":[{"Num":0,"State":0},{"Num":1,"State":1},{"Num":0,"State":2},)"
              R"({"Num":0,"State":3},{"Num":0,"State":4}]})");

    const auto player = JsonUtil::ReadDecrypted("/data/player/player.json");
    ASSERT_TRUE(player);
    const auto cut = player->find("##########");
    ASSERT_NE(cut, std::string::npos);
    const std::string record = player->substr(0, cut);
    EXPECT_EQ(eng::Json::parse(record).dump(), record) << "the player record is compact JSON";
}

TEST_F(GameStartTest, AGameReopenedKeepsItsDate) {
    eng::Prefs::setInt("tutorial", 3);
    reachGame();
    run({"advance", "idle"}); // the morning's work
    ASSERT_EQ(date(), (std::vector<int>{1, 1, 0, 0, 0}));
    // A new session on the same data folder.
    kigyo::test::restartOnTheSameData();
    GameBoot::Start();
    eng::Driver again(out);
    GameAutomation::Register(again);
    for (const char* line : {"idle", "tap スタート", "idle"}) {
        std::string why;
        ASSERT_TRUE(again.execute(line, why)) << why;
    }
    EXPECT_EQ(date(), (std::vector<int>{1, 1, 0, 0, 0}));
}

} // namespace
