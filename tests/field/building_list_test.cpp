// The building list over the town map in the whole game: its first opening, the company entry
// that follows the field, entering a building from anywhere, and what closes the list; and the
// guide arrow that a finished tutorial takes away.
#include "calendar/day_canvas_manager.hpp"
#include "characters/player_manager.hpp"
#include "dialogue/choice_modal_controller.hpp"
#include "dialogue/dialog_box_controller.hpp"
#include "dialogue/event_modal_controller.hpp"
#include "engine/base/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/input.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/widgets/button.hpp"
#include "engine/ui/widgets/text.hpp"
#include "field/building_move_manager.hpp"
#include "field/destinations.hpp"
#include "field/field_collision.hpp"
#include "field/field_manager.hpp"
#include "field/point_to_destination.hpp"
#include "field/pulldowns_button.hpp"
#include "field/touch_game_panel.hpp"
#include "support/driven_game.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class BuildingListTest : public kigyo::test::DrivenGameTest {
protected:
    void SetUp() override {
        DrivenGameTest::SetUp();
        playToTheTown();
        ASSERT_TRUE(BuildingMoveManager::Instance);
        list = BuildingMoveManager::Instance;
    }
    bool listShown() const { return list->pulldownButtonParent->activeInHierarchy(); }
    std::vector<std::string> labels() const {
        std::vector<std::string> out;
        for (PulldownsButton* b : list->Buttons())
            out.push_back(b->button->label());
        return out;
    }
    PulldownsButton* last() const { return list->Buttons().back(); }
    void makePresident() {
        PlayerManager* p = PlayerManager::GetInstance();
        p->SetRole(2);
        p->Mystatus.Mydata.Daydata = DayCanvasManager::GetDayDataInit();
    }
    void toCompanyFloor() {
        FieldManager::Load(FieldManager::CompanyField, [] { TouchGamePanel::PlaceAvatar({0, 0.8f, 0}); });
        run({"idle"});
        ASSERT_EQ(FieldManager::Instance->FieldNameState, FieldManager::CompanyField);
    }
    bool dialogShows(const std::string& text) {
        for (eng::Text* t : eng::Ui::visibleTexts())
            if (t->plainText() == text) return true;
        return false;
    }

    BuildingMoveManager* list = nullptr;
};

// The player's Role when the list is first opened.
class BuildingListFirstOpening : public BuildingListTest, public ::testing::WithParamInterface<int> {};

TEST_P(BuildingListFirstOpening, MakesSixButtonsAndShowsTheCompanyEntryOnlyToAPresident) {
    const int role = GetParam();
    PlayerManager::GetInstance()->SetRole(role);
    EXPECT_FALSE(listShown());
    run({"tap 建物"});
    ASSERT_TRUE(listShown());
    EXPECT_EQ(labels(), (std::vector<std::string>{"麻雀荘", "居酒屋", "自宅", "役所", "売店", "会社内"}));
    const auto buttons = list->Buttons();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const eng::RectTransform& r = buttons[i]->object().rect();
        EXPECT_EQ(r.size, (eng::Vec2{170, 100}));
        EXPECT_EQ(r.anchoredPosition.y, 50.0f + 100.0f * float(i)) << i; // 50, 150, ... 550 down
        EXPECT_EQ(buttons[i]->object().name(), labels()[i]);
    }
    EXPECT_EQ(last()->object().activeSelf(), role > 1);
    EXPECT_TRUE(buttons[4]->object().activeInHierarchy());

    // Closing and opening again keeps the same buttons; a later promotion does not show it.
    run({"tap 建物"});
    EXPECT_FALSE(listShown());
    PlayerManager::GetInstance()->SetRole(2);
    run({"tap 建物"});
    EXPECT_EQ(list->Buttons(), buttons);
    EXPECT_EQ(last()->object().activeSelf(), role > 1);
}

std::string standingName(const ::testing::TestParamInfo<int>& info) {
    static const char* const names[] = {"WithoutAJob", "Salaried", "President"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(Roles, BuildingListFirstOpening, ::testing::Values(0, 1, 2), standingName);

TEST_F(BuildingListTest, TheCompanyEntryFollowsTheFieldAndLeadsOutOfTheCompany) {
    makePresident();
    ASSERT_NO_FATAL_FAILURE(toCompanyFloor());
    // First opened on the company floor it still reads "会社内".
    run({"tap 建物"});
    EXPECT_EQ(last()->button->label(), "会社内");
    run({"tap 建物", "tap 建物"});
    EXPECT_EQ(last()->button->label(), "会社外");
    EXPECT_EQ(last()->object().name(), "会社外");
    EXPECT_EQ(list->nowButtonState, FieldManager::CompanyField);

    run({"tap 会社外", "idle"});
    EXPECT_FALSE(listShown());
    EXPECT_EQ(FieldManager::Instance->FieldNameState, FieldManager::Field);
    EXPECT_EQ(TouchGamePanel::FindAvatar()->position(), (eng::Vec3{0, 1.2f, 0}));
    // Back in the town it reads "会社内" again and leads in, with only the new action attached.
    run({"tap 建物"});
    EXPECT_EQ(last()->button->label(), "会社内");
    EXPECT_EQ(last()->button->onClick.listenerCount(), 1u);
    run({"tap 会社内", "idle"});
    EXPECT_EQ(FieldManager::Instance->FieldNameState, FieldManager::CompanyField);
    EXPECT_EQ(TouchGamePanel::FindAvatar()->position(), (eng::Vec3{0, 0.8f, 0}));
}

TEST_F(BuildingListTest, AnEntryRunsTheBuildingsEnterEventWhereverTheAvatarStands) {
    PlayerManager::GetInstance()->SetRole(2);
    run({"walk 0 20"}); // far from the company building, between the home and the shop
    const eng::Vec3 far = TouchGamePanel::FindAvatar()->position();
    ASSERT_GT((far - eng::Vec3{12, far.y, -20}).length(), 20.0f);

    // Before founding the company building refuses, as if walked into.
    run({"tap 建物", "tap 会社内"});
    EXPECT_FALSE(listShown());
    run({"idle"});
    EXPECT_TRUE(dialogShows("まだ中には\n入れないようだ・・・。"));
    run({"tap-screen", "idle"});

    makePresident();
    run({"tap 建物", "tap 会社内", "idle"});
    EXPECT_EQ(FieldManager::Instance->FieldNameState, FieldManager::CompanyField);
}

// Every entry of the town answers from the far end of the map: the building's own window,
// or, for a building whose doors are not open yet, a message saying so.
TEST_F(BuildingListTest, EveryTownEntryEntersItsBuildingOrSaysItIsClosed) {
    run({"walk 0 20"});
    struct Row {
        const char* label;
        FieldManager::FIELD_OBJECT kind;
        const char* shown;              // what the building shows first once it has its handler
        std::vector<std::string> leave; // back to the free half-day
    };
    const char* closed = "まだ中には\n入れないようだ・・・。";
    const std::vector<Row> rows{
        {"居酒屋", FieldManager::Bar, "居酒屋に入る", {"tap やめておく", "idle"}},
        {"役所",
         FieldManager::GovernmentOffice,
         "役所の総合案内係",
         {"advance", "tap わかった！", "advance", "idle"}},
        {"麻雀荘", FieldManager::Casino, "いらっしゃい。", {"advance", "idle"}},
        // The home and the shop open with their own handlers; until then they say they are closed.
        {"自宅", FieldManager::House, nullptr, {}},
        {"売店", FieldManager::Shop, nullptr, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        ASSERT_TRUE(run({"tap 建物", std::string("tap ") + row.label, "idle"}));
        EXPECT_FALSE(listShown());
        EXPECT_TRUE(DialogBoxController::Current() || ChoiceModalController::Current() ||
                    EventModalController::Current())
            << "the press is answered";
        const bool open = bool(FieldCollision::CreateHandler(row.kind));
        if (open && !row.shown) return; // the remaining buildings have their own tests
        if (!open) {
            EXPECT_TRUE(dialogShows(closed));
            ASSERT_TRUE(run({"tap-screen", "idle"}));
            continue;
        }
        EXPECT_TRUE(run({std::string("expect ") + row.shown}));
        ASSERT_TRUE(run(row.leave));
    }
}

TEST_F(BuildingListTest, OpeningStopsTheWalkAndAMapPressOrTheMenuBarCloses) {
    TouchGamePanel::Instance->SetWalkTarget({10, 0, 10});
    run({"tap 建物"});
    ASSERT_TRUE(listShown());
    EXPECT_EQ(TouchGamePanel::Instance->WorldPos, (eng::Vec3{}));
    const eng::Vec2 ground{300, 1500};
    ASSERT_EQ(eng::Input::widgetAt(ground)->object().name(), "TouchPanel");
    eng::Input::tap(ground.x, ground.y);
    driver.stepFrames(1);
    EXPECT_FALSE(listShown());

    run({"tap 建物"});
    ASSERT_TRUE(listShown());
    run({"tap ホーム"});
    EXPECT_FALSE(listShown());
}

TEST_F(BuildingListTest, AFinishedTutorialTakesTheArrowAndTheTownsMarkersAway) {
    EXPECT_TRUE(eng::Log::contains("目的地確認用UI削除"));
    EXPECT_FALSE(PointToDestination::Instance);
    EXPECT_FALSE(eng::World::find("TutorialArrow"));
    EXPECT_TRUE(Destinations::Instance.empty());
    EXPECT_TRUE(eng::World::find("Bar"));
}

} // namespace
