// The menu bar and the action menu on the running game screen, driven as the player would.
#include "calendar/day_calendar.hpp"
#include "calendar/day_canvas_manager.hpp"
#include "characters/character_manager.hpp"
#include "characters/player_manager.hpp"
#include "company/dispatch_manager.hpp"
#include "engine/base/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/io/prefs.hpp"
#include "engine/ui/screens.hpp"
#include "events/confirm_event_manager.hpp"
#include "field/field_manager.hpp"
#include "field/pulldown_controller.hpp"
#include "field/touch_game_panel.hpp"
#include "items/item_manager.hpp"
#include "menus/menu_button_controller.hpp"
#include "support/driven_game.hpp"

#include <string>
#include <vector>

namespace {

class MenuBarPlayTest : public kigyo::test::DrivenGameTest {
protected:
    void startGame() override {
        eng::Prefs::setInt("tutorial", 3);
        DrivenGameTest::startGame();
    }
    // Through the name entry (the suggestion, no tutorial); an employed player first spends the
    // morning at work.
    bool reachGame() {
        return run({"idle", "tap スタート", "idle", "tap 決定", "idle", "tap はい", "idle", "tap いいえ",
                    "advance", "idle"});
    }
    // A view screen with nothing but its tagged root.
    static void registerView(const std::string& name) {
        // The name serves both as the tag that shownCount looks up and as the start of the visible
        // text, so Config shows Config画面.
        eng::ScreenRegistry::registerLayout(
            name, R"({"tag":")" + name +
                      R"(","children":[{"name":"Canvas","children":[{"name":"Label",)"
                      R"("components":[{"type":"Text","text":")" +
                      name + R"(画面"}]}]}]})");
    }
    static MenuButtonController* bar() { return eng::World::findComponent<MenuButtonController>(); }
    // Counts the objects that are visible, not those loaded: a hidden screen adds 0 here while
    // findWithTag still returns it.
    static int shownCount(const std::string& name) {
        int n = 0;
        for (eng::Object* o : eng::World::findWithTag(name))
            n += o->activeInHierarchy() ? 1 : 0;
        return n;
    }
};

TEST_F(MenuBarPlayTest, EntriesFollowStandingAndFoundingDate) {
    struct Case {
        int role;
        bool founded;
        std::vector<std::string> labels;
    };
    // The standing decides between 退職 for an employee and バイト for the others, and a founding date
    // puts 営業 in front. An empty DayDate stands for a company not yet founded.
    const std::vector<Case> cases{
        {1, false, {"アイテム", "退職", "電話帳", "ステータス"}},
        {0, false, {"アイテム", "バイト", "電話帳", "ステータス"}},
        {2, true, {"営業", "アイテム", "バイト", "電話帳", "ステータス"}},
    };
    for (const Case& c : cases) {
        PlayerManager* p = PlayerManager::GetInstance();
        p->SetRole(c.role);
        p->Mystatus.Mydata.Daydata = c.founded ? DayCanvasManager::GetDayDataInit() : DayDate{};
        p->SavePlayerData();
        EXPECT_EQ(PulldownController::EntryLabels(), c.labels) << "role " << c.role;
    }
}

TEST(PartTimePay, TechniqueLevelScalesTheBasePayInThousands) {
    struct Case {
        int level, base, pay;
    };
    // The figures fit base times (1 + level / 15), rounded to a thousand. Level 7 on 12000 gives
    // 17600 and so 18000; level 1 on 8000 gives about 8533 and so 9000; level 15 doubles the base.
    // A tie goes to the even thousand, so 2500 falls to 2000 but 3500 rises to 4000.
    for (const Case& c : std::vector<Case>{{15, 12000, 24000},
                                           {0, 5000, 5000},
                                           {0, 12000, 12000},
                                           {1, 8000, 9000},
                                           {7, 12000, 18000},
                                           // halves go to the even thousand
                                           {0, 2500, 2000},
                                           {0, 3500, 4000}})
        EXPECT_EQ(PulldownController::PartTimePay(c.level, c.base), c.pay) << c.level << " " << c.base;
}

TEST_F(MenuBarPlayTest, BuiltMenuHasOneHundredUnitsPerEntryAndTheActionButtonToggles) {
    ASSERT_TRUE(reachGame());
    PulldownController* menu = PulldownController::Instance;
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->buttonList.size(), 4u);
    // Four entries of 100 units each.
    EXPECT_EQ(menu->viewRect->rect().size.y, 400);
    EXPECT_FALSE(menu->CheckLook());

    ASSERT_TRUE(run({"tap アクション"}));
    EXPECT_TRUE(menu->CheckLook());
    // The expected place is worked out from the button's own position, so the check holds wherever
    // the bar is laid out. The menu shares the button's x and sits 125 plus half its height of 400
    // above it, that is y + 325.
    const auto [x, y] = bar()->ButtonPosition(MenuButtonController::Action);
    EXPECT_FLOAT_EQ(menu->menuX(), x);
    EXPECT_FLOAT_EQ(menu->menuY(), y + 125 + 4 * 100 * 0.5f);
    ASSERT_TRUE(run({"expect 電話帳", "tap アクション"}));
    EXPECT_FALSE(menu->CheckLook()) << "a second press closes the menu";
    std::string why;
    EXPECT_FALSE(driver.execute("tap 電話帳", why)) << "the hidden menu's entries cannot be pressed";
}

TEST_F(MenuBarPlayTest, QuittingDropsTheBossAndTurnsTheEntryIntoPartTime) {
    ASSERT_TRUE(reachGame());
    ASSERT_EQ(PlayerManager::GetInstance()->Mystatus.Mydata.Role, 1);
    // Tapping the entry only raises the question; the player leaves the job once 退職する is chosen.
    ASSERT_TRUE(run({"tap アクション", "tap 退職", "advance", "tap 退職する", "idle"}));
    EXPECT_EQ(PlayerManager::GetInstance()->Mystatus.Mydata.Role, 0);
    ASSERT_TRUE(run({"expect 会社を退職した。", "advance"})) << "a word that it happened";
    // The number of entries stays at 4 because one entry replaces the other, so the label has to
    // be checked as well.
    EXPECT_EQ(PulldownController::Instance->buttonList.size(), 4u);
    ASSERT_TRUE(run({"tap アクション", "expect バイト"}));
    // Quitting keeps the boss in the roster and sets only the favour to 0, so the entry is
    // searched by name and must be found before it is read.
    const CharacterStatus* boss = nullptr;
    for (const CharacterStatus& c : CharacterManager::GetInstance()->CharacterStatuses)
        if (c.Mydata.Name == PlayerManager::BossName) boss = &c;
    ASSERT_NE(boss, nullptr) << "the boss is in the roster";
    EXPECT_EQ(boss->Mydata.Ability[static_cast<std::size_t>(AbilityNumber::Favorite)], 0);
}

TEST_F(MenuBarPlayTest, ScreensOpenOnceAndToggle) {
    // Registered before the game is reached, so the two buttons open these bare screens and their
    // text can be expected exactly.
    registerView(MenuButtonController::ConfigView);
    registerView(MenuButtonController::EmployeesView);
    ASSERT_TRUE(reachGame());

    ASSERT_TRUE(run({"tap 設定", "idle", "expect Config画面"}));
    ASSERT_TRUE(run({"tap 設定", "idle"}));
    EXPECT_EQ(shownCount("Config"), 0) << "the second tap closes it";
    ASSERT_TRUE(run({"tap 設定", "idle"}));
    EXPECT_EQ(shownCount("Config"), 1);
    // Closing hides the screen and opening shows the same object again; a second object with this
    // tag would mean it was loaded twice.
    EXPECT_EQ(eng::World::findWithTag("Config").size(), 1u) << "loaded once";

    // No closing tap comes first: opening one screen has to hide the one that is showing.
    ASSERT_TRUE(run({"tap 社員", "idle"}));
    EXPECT_EQ(shownCount("Config"), 0) << "another button hides it";
    EXPECT_EQ(shownCount("ViewEmployees"), 1);

    // Something is held, so the list stays up (an empty one says so and hides).
    ItemManager::Instance->AddItem(ItemName(ItemName::DISPOSABLE_STATE::Physical));
    // The second round finds the list already loaded. The three entries in uiList are then the
    // settings, the employees and the item list, one each.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(run({"tap ホーム", "tap アクション", "tap アイテム", "idle"}));
    EXPECT_EQ(shownCount("ItemListView"), 1);
    EXPECT_EQ(bar()->uiList.size(), 3u) << "the item list was loaded once";
}

// Every button of the bar and the action menu opens its screen now; one whose screen went missing (a damaged
// install) says so in a message and leaves the bar usable, with no time passing.
TEST_F(MenuBarPlayTest, AButtonWhoseScreenIsMissingSaysSo) {
    ASSERT_TRUE(reachGame());
    // A list of the test's own is passed, so the attempt does not touch the one the bar keeps.
    PulldownController::ViewList views;
    PulldownController::OpenView("NoSuchScreen", &views);
    ASSERT_TRUE(run({"idle", "expect まだ\n準備中のようだ", "advance", "idle"}));
    EXPECT_TRUE(ConfirmEventManager::Instance->PlayerTurn) << "no time passes";
    EXPECT_TRUE(eng::Log::contains("NoSuchScreen", eng::LogLevel::Warning));
    ASSERT_TRUE(run({"tap アクション", "expect 電話帳"})) << "the bar still answers";
}

TEST_F(MenuBarPlayTest, FoundingIsRefusedWithoutEmployeesAndInTheLastWeek) {
    ASSERT_TRUE(reachGame());
    ASSERT_TRUE(run({"tap 起業", "idle", "expect 社員が一人もいないため、起業出来ません。", "advance"}));

    // With one employee the first refusal no longer applies, which lets the check of the date be
    // reached.
    CharacterStatus employee;
    employee.Mydata.Name = "A田";
    employee.Mydata.Role = 1;
    CharacterManager::GetInstance()->CharacterStatuses.push_back(employee);
    // The third value is the week, counted from 0, so 3 is the last week of the month.
    DayCanvasManager::Instance->SaveDataLoad(DayDate{{0, 0}, {0, 1}, {3, 2}, {0, 3}, {0, 4}});
    ASSERT_TRUE(run({"tap 起業", "idle", "expect 月の最終週に\n起業は出来ません。", "advance"}));
    EXPECT_FALSE(eng::Log::contains("Founding", eng::LogLevel::Warning));
}

TEST_F(MenuBarPlayTest, SalesAtTheTopRankAreRefusedAndAFailedSaleCostsOneHalfDay) {
    ASSERT_TRUE(reachGame());
    PlayerManager* p = PlayerManager::GetInstance();
    p->SetRole(2);
    // A founding date is what brings 営業 into the menu, so it is set together with the role.
    p->Mystatus.Mydata.Daydata = DayCanvasManager::Instance->NowTime();
    p->UpdateDispatchRank(DispatchManager::GetBusinessRankToStr(DispatchManager::Five));
    p->SavePlayerData();
    // The menu was built for an employed player when the game started, so it has to be rebuilt
    // before 営業 can be tapped.
    PulldownController::Instance->Initialize(nullptr);
    // Serves both comparisons below: the refusal leaves the time as it was, so the same value is
    // still the starting point for the failed sale.
    const DayDate before = DayCanvasManager::Instance->NowTime();
    ASSERT_TRUE(run({"tap アクション", "tap 営業", "idle",
                     "expect これ以上取引出来そうな\n営業先は無さそうだ...。", "advance", "idle"}));
    EXPECT_EQ(DayCanvasManager::Instance->NowTime(), before) << "a refused sale spends no time";

    // A new player's levels reach no partner business.
    p->UpdateDispatchRank(DispatchManager::GetBusinessRankToStr(DispatchManager::None));
    ASSERT_TRUE(run({"tap アクション", "tap 営業", "advance", "idle"}));
    EXPECT_EQ(DispatchManager::GetBusinessStrRankToStateRank(p->DispatchRank), DispatchManager::None);
    EXPECT_NE(DayCanvasManager::Instance->NowTime(), before) << "the failed sale spent the half-day";
}

TEST_F(MenuBarPlayTest, AfterFoundingTheInfomationButtonTogglesTheCompanyMenu) {
    // The founder's standing is saved before the game is started, so the bar comes up with 会社情報
    // from the beginning.
    PlayerManager* p = PlayerManager::GetInstance();
    p->SetRole(2);
    p->Mystatus.Mydata.Daydata = DayCanvasManager::GetDayDataInit();
    p->SavePlayerData();
    ASSERT_TRUE(run({"idle", "tap スタート", "idle", "tap 決定", "idle", "tap はい", "idle", "tap いいえ",
                     "advance", "idle", "expect 会社情報"}));
    std::string why;
    ASSERT_FALSE(driver.execute("tap 社員募集", why)) << "the company menu starts closed";
    // Recruitment checks the money first.
    ASSERT_TRUE(
        run({"tap-object Infomation", "tap 社員募集", "idle", "expect 社員募集に必要な経費", "advance"}));
    // The first tap opens the menu again, which shows that it had closed after the recruitment
    // message; the last tap closes it.
    ASSERT_TRUE(run({"tap-object Infomation", "expect 組織図", "tap-object Infomation"}));
    EXPECT_FALSE(driver.execute("tap 組織図", why)) << "a second press closes it";
}

TEST_F(MenuBarPlayTest, TheCompanyBuildingIsClosedBeforeFoundingAndLeadsToTheFloorAfter) {
    ASSERT_TRUE(reachGame());
    ASSERT_EQ(FieldManager::Instance->FieldNameState, FieldManager::Field);
    // No founding date is set yet, so the door answers with a message and the field does not
    // change.
    ASSERT_TRUE(run({"enter Company", "idle", "expect まだ中には\n入れないようだ・・・。"}));
    EXPECT_EQ(FieldManager::Instance->FieldNameState, FieldManager::Field) << "still in the town";

    // Only the date is changed and the role stays that of an employee, so it is the founding date
    // that opens the building.
    PlayerManager::GetInstance()->Mystatus.Mydata.Daydata = DayCanvasManager::GetDayDataInit();
    // The leading advance dismisses the message left by the first attempt before the player walks
    // in again.
    ASSERT_TRUE(run({"advance", "idle", "enter Company", "idle"}));
    ASSERT_NE(FieldManager::Instance, nullptr);
    EXPECT_EQ(FieldManager::Instance->FieldNameState, FieldManager::CompanyField);
    // The avatar is looked up after the move, because its place on the company floor is what
    // counts: the origin, raised by 0.8.
    eng::Object* avatar = TouchGamePanel::FindAvatar();
    ASSERT_NE(avatar, nullptr);
    EXPECT_NEAR(avatar->position().x, 0, 1e-4);
    EXPECT_NEAR(avatar->position().y, 0.8f, 1e-4);
    EXPECT_NEAR(avatar->position().z, 0, 1e-4);
}

} // namespace
