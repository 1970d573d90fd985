// The diagnostics as a developer uses them, through presses only: the data editor behind the
// action menu's "データ操作", its refusals, the people it adds, the frame-rate display and the
// error log on screen.
#include "calendar/day_calendar.hpp"
#include "calendar/day_canvas_manager.hpp"
#include "calendar/day_data_json.hpp"
#include "characters/character_manager.hpp"
#include "characters/player_manager.hpp"
#include "diagnostics/data_editor.hpp"
#include "engine/base/log.hpp"
#include "engine/io/prefs.hpp"
#include "frame/diagnostics_switch.hpp"
#include "goals/purpose_button.hpp"
#include "items/item_data.hpp"
#include "items/item_manager.hpp"
#include "persistence/json_util.hpp"
#include "support/driven_game.hpp"

#include <functional>
#include <string>
#include <vector>

namespace {

// A value typed into the editor and the line it answers with.
struct Typed {
    const char* label;
    const char* typed;
    const char* said;
};

// Each test begins with the editor already open, and checks both the text on screen and the
// records behind it.
class DataEditorTest : public kigyo::test::DrivenGameTest {
protected:
    // The preference and the switch are set before the game starts; the presses at the end then go
    // through the action menu to the editor.
    void startGame() override {
        eng::Prefs::setInt("tutorial", 3);
        DiagnosticsSwitch::Debug = true; // what --debug sets
        DrivenGameTest::startGame();
        playToTheTownWithoutAJob();
        run({"tap アクション", "tap データ操作", "idle", "expect 変更する項目"});
    }
    // True means that the presses went through, not that the value was taken: a refused value
    // returns true as well. Only the line the editor answers with tells the two apart.
    bool set(const std::string& label, const std::string& value) {
        return run({"choose EditTarget " + label, "tap-object EditValue", "type " + value, "tap 反映する"});
    }
    // A failed ASSERT ends this table only; the calling test carries on with its own checks.
    void typeAll(const std::vector<Typed>& table) {
        for (const Typed& t : table) {
            ASSERT_TRUE(set(t.label, t.typed)) << t.label;
            EXPECT_TRUE(run({std::string("expect ") + t.said}));
        }
    }
    // Asks for the instance on every call, so after `InitInstance` it reads the reloaded record.
    static const CharacterData& me() { return PlayerManager::GetInstance()->Mystatus.Mydata; }
    // Any role other than 0 counts as a member. The pointers lead into the roster itself, so take
    // a new list after people are added or the roster is reloaded.
    static std::vector<const CharacterStatus*> withRole(bool member) {
        std::vector<const CharacterStatus*> found;
        for (const CharacterStatus& c : CharacterManager::GetInstance()->CharacterStatuses)
            if ((c.Mydata.Role != 0) == member) found.push_back(&c);
        return found;
    }
};

TEST_F(DataEditorTest, EveryEditGoesThroughItsOwnerAndIsSaved) {
    const ItemName tonic(ItemName::DISPOSABLE_STATE::Physical);
    // Typed values may carry grouping commas or full-width digits; the answer shows them in plain
    // form, with commas in the money amounts.
    typeAll({
        {"所持金", "2,345,678", "所持金を2,345,678にした"},
        {"借金", "500000", "借金を500,000にした"},
        {"疲労", "77", "疲労を77にした"},
        {"心労", "１２", "心労を12にした"}, // as a Japanese input method types it
        {"麻雀の勝ち数", "9", "麻雀の勝ち数を9にした"},
        {"月", "7", "月を7にした"},
        {"曜日（1=月〜5=金）", "5", "曜日（1=月〜5=金）を5にした"},
        {"技術力レベル", "10", "技術力レベルを10にした"},
        {"上司（T口）の好感度", "120", "上司（T口）の好感度を120にした"},
        {"所持数：ツカレイエール", "5", "所持数：ツカレイエールを5にした"},
    });
    // The fatigue is already 77 here, yet the count is still 0; it is checked again once the
    // editor is closed.
    ASSERT_EQ(PurposeButton::Instance->PurposeWarningDangerCnt, 0);
    run({"tap 閉じる", "idle", "expect 所持金：2,345,678円"});
    EXPECT_GT(PurposeButton::Instance->PurposeWarningDangerCnt, 0) << "the goals count the fatigue set";

    // What the files hold, read afresh as the next start would.
    PlayerManager::InitInstance();
    CharacterManager::InitInstance();
    eng::Prefs::load();
    EXPECT_EQ(me().Money, 2'345'678);
    // Debt is typed as a positive amount and stored as a negative one.
    EXPECT_EQ(me().Debt, -500'000);
    EXPECT_EQ(me().Physicalhelth, 77);
    EXPECT_EQ(me().Mentalhelth, 12);
    EXPECT_EQ(eng::Prefs::getInt("Mahjong", -1), 9);
    // Abilities are stored as points, so the typed level 10 is kept as the points for that level,
    // and the reloaded record shows level 10 again.
    EXPECT_EQ(me().Ability[0], DataEditor::PointsForLevel(10));
    EXPECT_EQ(PlayerManager::GetInstance()->Mystatus.Level[0], 10);
    const CharacterStatus* boss = CharacterManager::GetInstance()->Find("T口");
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->AbilityPoints(AbilityNumber::Favorite), 120);
    EXPECT_EQ(ItemData(ItemManager::JsonDataPath).GetItemNum(tonic), 5);
    const auto day = JsonUtil::LoadJsonFileDecrypt<DayDataJson>(DayCalendar::FilePath);
    ASSERT_TRUE(day);
    // Months are stored from 0, so the 7 typed for July is kept as 6.
    EXPECT_EQ(day->DayData[DayData::Month].Num, 6);
    EXPECT_EQ(day->DayData[DayData::DayOfWeek].Num, DayData::Friday);
}

TEST_F(DataEditorTest, InputOutOfRangeOrNotANumberIsRefusedAndChangesNothing) {
    PlayerManager::InitInstance(); // the record as its file holds it, to compare with the file's
    // A copy, not a reference, because `InitInstance` below replaces the record that `me()` refers
    // to.
    const CharacterData before = me();
    const std::vector<int> day = date();
    // 101, 13, 16 and 1000 lie just above their ranges and month 0 just below. Full-width digits
    // alone are accepted, so １２ａ is refused for its letter.
    typeAll({
        {"所持金", "100000000", "所持金は0〜99,999,000の整数で入力してください"},
        {"所持金", "-5", "所持金は0〜99,999,000の整数で入力してください"},
        {"所持金", "12a", "所持金は0〜99,999,000の整数で入力してください"},
        {"所持金", "１２ａ", "所持金は0〜99,999,000の整数で入力してください"},
        {"疲労", "101", "疲労は0〜100の整数で入力してください"},
        {"月", "0", "月は1〜12の整数で入力してください"},
        {"月", "13", "月は1〜12の整数で入力してください"},
        {"技術力レベル", "16", "技術力レベルは1〜15の整数で入力してください"},
        {"所持数：ツカレイエール", "1000", "所持数：ツカレイエールは0〜999の整数で入力してください"},
    });
    // Nothing typed at all is refused too.
    run({"choose EditTarget 心労", "tap 反映する", "expect 心労は0〜100の整数で入力してください"});
    // Reloading makes the comparison cover the file as well: a refused value that had still been
    // written would show up here.
    PlayerManager::InitInstance();
    EXPECT_EQ(me(), before);
    EXPECT_EQ(date(), day);
}

TEST_F(DataEditorTest, AddedPeopleJoinTheCompanyOrThePhoneBook) {
    // With no member to apply it to, this edit is refused; the same edit goes through further
    // down, once somebody has joined.
    run({"choose EditTarget 社員の不満", "tap-object EditValue", "type 30", "tap 反映する",
         "expect 社員がいません"});
    const std::size_t members = withRole(true).size(), others = withRole(false).size();
    run({"tap 社員を追加", "expect 社員「", "tap 知り合いを追加", "expect 知り合い「"});
    CharacterManager::InitInstance();
    // An ASSERT, because `back()` below needs at least one member. Newcomers are added at the end
    // of the roster, so the last member is the one who has just joined.
    ASSERT_EQ(withRole(true).size(), members + 1);
    EXPECT_EQ(withRole(false).size(), others + 1);
    EXPECT_EQ(withRole(true).back()->Mydata.Daydata, DayCanvasManager::Instance->NowTime()) << "joined today";

    ASSERT_TRUE(set("社員の不満", "30"));
    run({"expect 社員の不満を30にした"});
    CharacterManager::InitInstance();
    for (const CharacterStatus* c : withRole(true))
        EXPECT_EQ(c->Mydata.Dissatisfaction, 30) << c->Mydata.Name;
}

TEST_F(DataEditorTest, TheFrameRateDisplayAndTheErrorLogShowOnScreen) {
    // The button shows its state in its label, so the tap names the old text and the expect the
    // new one.
    run({"tap FPS・メモリ表示：オフ", "expect FPS・メモリ表示：オン", "frames 30", "expect FPS 30.0",
         "expect MiB"});
    run({"tap 閉じる", "idle", "expect FPS 30.0"}); // it stays above every screen
    // The editor has to be opened again to reach the switch, and one more frame runs before the
    // display is expected to be gone.
    run({"tap アクション", "tap データ操作", "idle", "tap FPS・メモリ表示：オン", "frames 1"});
    EXPECT_TRUE(fails("expect FPS 30.0"));

    eng::Log::warning("a warning of the test");
    run({"frames 1", "expect [warning] a warning of the test", "state"});
    EXPECT_NE(out.str().find(R"("Level":"warning","Text":"a warning of the test")"), std::string::npos)
        << "the driver's state lists the error log";
}

// Without --debug the entry is there only while the setting "DataEditor" is 1.
class DataEditorSwitchTest : public kigyo::test::DrivenGameTest, public testing::WithParamInterface<int> {
protected:
    // The parameter -1 writes no setting at all, which keeps a missing key apart from a stored 0.
    void startGame() override {
        eng::Prefs::setInt("tutorial", 3);
        if (GetParam() >= 0) eng::Prefs::setInt(DiagnosticsSwitch::PrefsKeyName, GetParam());
        DrivenGameTest::startGame();
    }
};

TEST_P(DataEditorSwitchTest, TheEntryFollowsTheSetting) {
    playToTheTownWithoutAJob();
    // Finding ステータス first proves that the action menu is open, so a failing tap below means the
    // entry is missing, not the menu.
    run({"tap アクション", "expect ステータス"});
    if (GetParam() == 1) {
        run({"tap データ操作", "idle", "expect 変更する項目"});
        return;
    }
    EXPECT_TRUE(fails("tap データ操作"));
    // For -1 the key must still be absent after the menu was shown; for 0 it must still be there.
    EXPECT_EQ(eng::Prefs::hasKey(DiagnosticsSwitch::PrefsKeyName), GetParam() >= 0)
        << "asking writes no setting";
}

INSTANTIATE_TEST_SUITE_P(MissingOffOn, DataEditorSwitchTest, testing::Values(-1, 0, 1));

} // namespace
