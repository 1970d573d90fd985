// An employee's first two months, played from the name entry with nothing but what a player
// can press: the tutorial's walk, mornings at work, the boss's evenings, a rest and a night of
// study at home, a medicine bought and taken, a wallet spent down to exactly 5,000 yen that the
// bar turns away and the shop takes back, a mahjong evening, the city hall's help desk, the
// first pay day, the evening at the bar that hires, and the founding that the hire makes
// possible. After every half-day the player must still have something that spends time.
#include "calendar/day_canvas_manager.hpp"
#include "calendar/day_data.hpp"
#include "characters/character_manager.hpp"
#include "characters/player_manager.hpp"
#include "dialogue/choice_modal_controller.hpp"
#include "dialogue/dialog_box_controller.hpp"
#include "dialogue/event_modal_controller.hpp"
#include "dialogue/event_text_file.hpp"
#include "events/confirm_event_manager.hpp"
#include "field/bar_collision.hpp"
#include "persistence/money_utility.hpp"
#include "support/driven_game.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using W = EventTextFile::WORKING_STATE;

class FirstTwoMonthsTest : public kigyo::test::DrivenGameTest {
protected:
    static constexpr const char* OldFriend = "O野";

    // A friend of many years who would gladly work for K井: a stranger met at the bar likes a
    // new employee far too little to be hired within two months.
    void startGame() override {
        CharacterData friendData;
        friendData.Name = OldFriend;
        friendData.Ability[std::size_t(AbilityNumber::Favorite)] = CharacterData::AbilityMax;
        CharacterManager::GetInstance()->CharacterStatuses.emplace_back(friendData);
        CharacterManager::GetInstance()->Save();
        DrivenGameTest::startGame();
    }

    static CharacterData& me() { return PlayerManager::GetInstance()->Mystatus.Mydata; }
    static ConfirmEventManager& checks() { return *ConfirmEventManager::Instance; }
    bool printed(const std::string& text) const { return out.str().find(text) != std::string::npos; }

    struct Opened {
        std::vector<int> date;
        std::string path;
    };

    // Reads through the turn chain as a player does, tapping every page and noting each event
    // it opens, until the player has a free half-day; then checks that the player can spend
    // it (the home offers a rest; looking in and leaving spends nothing).
    void untilFreeHalfDay() {
        int frame = 0;
        for (; frame < 40000; ++frame) {
            note();
            ASSERT_FALSE(checks().EndFlg) << "the game ended\n" << out.str();
            ASSERT_FALSE(ChoiceModalController::Current() && driver.waitingForPlayer())
                << "an unexpected choice\n"
                << out.str();
            const auto page = driver.currentPage();
            if (checks().PlayerTurn && driver.waitingForPlayer() && !page) break;
            if (page && driver.waitingForPlayer()) read(*page);
            driver.stepFrames(1);
        }
        ASSERT_LT(frame, 40000) << "the chain never handed the half-day back\n" << out.str();
        const auto now = date();
        ASSERT_TRUE(run({"enter House", "idle", "expect 休憩する", "tap 家から出る", "advance", "idle"}));
        ASSERT_EQ(date(), now) << "looking in at home spends nothing";
    }
    // Taps a page on, printing it as the driver's `advance` does.
    void read(const eng::Driver::Page& page) {
        std::string text = page.text;
        for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2))
            text.replace(at, 1, "\\n");
        out << "> " << page.speaker << ": " << text << "\n";
        page.tap();
    }
    // Reads on until the calendar moves: the end of an action that spends the half-day.
    void readUntilTheDateMoves() {
        const auto start = date();
        for (int frame = 0; frame < 20000 && date() == start; ++frame) {
            note();
            if (const auto page = driver.currentPage(); page && driver.waitingForPlayer()) read(*page);
            driver.stepFrames(1);
        }
        ASSERT_NE(date(), start) << out.str();
    }
    void note() {
        if (checks().OpenedEvents != seen_) {
            seen_ = checks().OpenedEvents;
            opened.push_back({date(), checks().OpenedEventPath});
        }
        if (DialogBoxController::Current() && DialogBoxController::dialogText != lastDialog_) {
            lastDialog_ = DialogBoxController::dialogText;
            dialogs.push_back(lastDialog_);
        }
    }
    // The path of the first event opened on `d`, "" when none was.
    std::string openedOn(const std::vector<int>& d) const {
        for (const Opened& o : opened)
            if (o.date == d) return o.path;
        return "";
    }
    bool shown(const std::string& dialog) const {
        return std::find(dialogs.begin(), dialogs.end(), dialog) != dialogs.end();
    }

    // Rests at home; the half-day's pages are left to the caller.
    void restAtHome() { ASSERT_TRUE(run({"enter House", "idle", "tap 休憩する"})); }
    // The shop's fatigue medicine, bought and taken at home; neither takes time.
    void takeAMedicine() {
        ASSERT_TRUE(run({"enter Shop", "advance", "tap アイテムを買う", "idle"}));
        buy("ツカレイエール", 1);
        ASSERT_TRUE(run({"tap 閉じる", "idle", "tap 外へ出る", "advance", "idle", "enter House", "idle",
                         "tap アイテムを使用する", "idle", "tap ツカレイエール", "advance", "idle",
                         "tap 家から出る", "advance", "idle"}));
    }
    // Buys `n` of `item` in the open shop list (the first press on another item selects it).
    void buy(const std::string& item, int n) {
        ASSERT_TRUE(run({"expect " + item}));
        for (int i = 0; i < n; ++i)
            ASSERT_TRUE(run({"tap " + item, "advance"}));
    }

    std::vector<Opened> opened;
    std::vector<std::string> dialogs;

private:
    int seen_ = 0;
    std::string lastDialog_;
};

TEST_F(FirstTwoMonthsTest, AnEmployeeWorksTwoMonthsHiresAnOldFriendAndFoundsTheCompany) {
    // Monday: a name, then the tutorial's morning, the city hall's topics and the bar.
    ASSERT_TRUE(
        run({"idle", "tap スタート", "idle", "tap 決定", "idle", "tap はい", "idle", "expect ある朝。"}));
    ASSERT_TRUE(run({"advance", "idle", "enter GovernmentOffice", "advance"}));
    for (const char* topic :
         {"起業について", "起業のメリット", "起業のデメリット", "起業の目安", "他に聞くことはない"})
        ASSERT_TRUE(run({std::string("tap ") + topic, "advance"}));
    ASSERT_TRUE(run({"idle", "enter Bar"}));
    untilFreeHalfDay();
    ASSERT_EQ(date(), (std::vector<int>{1, 1, 0, 0, 0})) << "Tuesday afternoon, after the morning's work";
    EXPECT_EQ(openedOn({0, 1, 0, 0, 0}), EventTextFile::GetTextPath(W::WORKINGSAFETY));

    // Tuesday afternoon: a rest at home takes the half-day; Wednesday morning is work again.
    const int fatigue = me().Physicalhelth;
    const int strain = me().Mentalhelth;
    restAtHome();
    readUntilTheDateMoves();
    EXPECT_EQ(date(), (std::vector<int>{0, 2, 0, 0, 0}));
    EXPECT_EQ(me().Physicalhelth, std::max(fatigue - 5, 0));
    EXPECT_EQ(me().Mentalhelth, std::max(strain - 2, 0));
    untilFreeHalfDay();
    EXPECT_FALSE(openedOn({0, 2, 0, 0, 0}).empty()) << "Wednesday's work";
    // Wednesday evening the boss took K井 drinking, so the next free half-day is Thursday's.
    EXPECT_TRUE(shown("飲み代として\n2,000円支払った。"));
    ASSERT_EQ(date(), (std::vector<int>{1, 3, 0, 0, 0}));

    // Thursday afternoon: a night of study.
    const int technique = me().Ability[0];
    const int tired = me().Physicalhelth;
    ASSERT_TRUE(
        run({"enter House", "idle", "tap 勉強する", "advance", "tap 技術力", "advance", "tap 徹夜する"}));
    readUntilTheDateMoves();
    EXPECT_TRUE(shown("技術力がより上昇した！"));
    EXPECT_EQ(date(), (std::vector<int>{0, 4, 0, 0, 0})) << "one half-day, all night or not";
    EXPECT_EQ(me().Ability[0], technique + 2);
    EXPECT_EQ(me().Physicalhelth, std::min(tired + 30, 100));
    untilFreeHalfDay();
    ASSERT_EQ(date(), (std::vector<int>{1, 1, 1, 0, 0})) << "Friday and Monday evenings with the boss";

    // Tuesday of week 2: the shop's fatigue medicine, taken at home; neither takes time.
    const int money = me().Money;
    const int worn = me().Physicalhelth;
    takeAMedicine();
    EXPECT_TRUE(printed("疲労が回復した！\\n" + std::to_string(worn) + " → " +
                        std::to_string(std::max(worn - 30, 0))));
    EXPECT_EQ(me().Physicalhelth, std::max(worn - 30, 0));
    EXPECT_EQ(me().Money, money - 5000);
    ASSERT_EQ(date(), (std::vector<int>{1, 1, 1, 0, 0}));
    restAtHome();
    untilFreeHalfDay();

    // Thursday of week 2: the wallet is spent down to exactly 5,000 yen at the shop, so the bar
    // turns K井 away; the shop then takes everything back within the half-day.
    ASSERT_EQ(date(), (std::vector<int>{1, 3, 1, 0, 0}));
    const int wallet = me().Money;
    int spend = wallet - BarCollision::PlayerNecessaryMoney;
    int mental = 0;
    while (spend % 5000 != 0) {
        spend -= 8000;
        ++mental;
    }
    ASSERT_GE(spend, 0);
    ASSERT_TRUE(run({"enter Shop", "advance", "tap アイテムを買う", "idle"}));
    buy("タチナオレール", mental + 1); // the first press selects it
    buy("ツカレイエール", spend / 5000 + 1);
    ASSERT_EQ(me().Money, BarCollision::PlayerNecessaryMoney);
    ASSERT_TRUE(run({"tap 閉じる", "idle", "tap 外へ出る", "advance", "idle", "enter Bar", "idle",
                     "expect 所持金に余裕がない...。", "advance", "idle"}));
    ASSERT_TRUE(run({"enter Shop", "advance", "tap アイテムを返品する", "idle"}));
    for (int i = 0; i < mental; ++i)
        ASSERT_TRUE(run({"tap タチナオレール", "advance"}));
    ASSERT_TRUE(run({"tap ツカレイエール", "idle"})); // selects it
    for (int i = 0; i < spend / 5000; ++i)
        ASSERT_TRUE(run({"tap ツカレイエール", "advance"}));
    // The last return closes the list; the shop asks again.
    ASSERT_TRUE(run({"idle", "expect 外へ出る", "tap 外へ出る", "advance", "idle"}));
    EXPECT_EQ(me().Money, wallet);
    EXPECT_EQ(date(), (std::vector<int>{1, 3, 1, 0, 0})) << "shopping and the bar's door took no time";

    // The same afternoon at the mahjong parlour.
    ASSERT_TRUE(run({"enter Casino"}));
    untilFreeHalfDay();
    EXPECT_TRUE(printed("円勝った！") || printed("負けてしまった・・・。"));
    EXPECT_NE(me().Money, wallet);

    // The city hall's help desk, two menus deep, takes no time; the afternoon goes to rest.
    const auto visit = date();
    ASSERT_TRUE(
        run({"enter GovernmentOffice", "advance", "tap ステータスについて", "tap 疲労・心労", "advance",
             "tap わかった！", "expect 時間やお金について", "tap わかった！", "advance", "idle"}));
    EXPECT_EQ(date(), visit);
    restAtHome();

    // The rest of the first month: a rest on every free afternoon (and a medicine when tired and the
    // wallet allows), the pay day on the first Monday of month 2, and then the bar whenever the
    // wallet can carry a wage, until someone says yes.
    bool hired = false;
    for (int halfDays = 0; halfDays < 80 && !hired; ++halfDays) {
        untilFreeHalfDay();
        ASSERT_LE(date()[3], 1) << "within the first two months";
        const bool paid = !openedOn({0, 0, 0, 1, 0}).empty();
        const int pay = CharacterManager::GetInstance()->Find(OldFriend)->GetCharacterPay();
        if (me().Physicalhelth >= 50 && me().Money > pay + 10000) takeAMedicine();
        if (!paid || me().Money <= pay + 5000) {
            restAtHome();
            continue;
        }
        const auto evening = date();
        const int before = me().Money;
        ASSERT_TRUE(run({"enter Bar", "idle", "tap 居酒屋に入る", "advance"}));
        const std::string met = EventModalController::characterName;
        if (met != OldFriend) {
            ASSERT_TRUE(run({"expect 一緒に稼ぎませんか", "tap さようなら"})) << met << " is a stranger";
            continue;
        }
        ASSERT_TRUE(run({"tap 一緒に働きませんか"}));
        readUntilTheDateMoves();
        EXPECT_TRUE(printed(std::string(OldFriend) + "が社員になった！"));
        EXPECT_TRUE(printed(MoneyUtility::SplitMoney(pay) + "の給料を別途確保しておくことにした!"));
        EXPECT_EQ(me().Money, before - 3000 - pay) << "the evening's bill and the wage set aside";
        EXPECT_EQ(date(), (std::vector<int>{0, evening[1] + 1, evening[2], evening[3], evening[4]}))
            << "the next morning: one half-day";
        hired = true;
    }
    ASSERT_TRUE(hired) << out.str();
    EXPECT_EQ(openedOn({0, 0, 0, 1, 0}), EventTextFile::GetTextPath(W::PAYDAY)) << "the first pay day";
    EXPECT_TRUE(std::any_of(dialogs.begin(), dialogs.end(), [](const std::string& d) {
        return d.find("円の\n利益を得た！") != std::string::npos;
    }));
    // Every weekday morning until then was a morning at work (the pay day's Monday aside).
    for (const Opened& o : opened) {
        if (o.date[0] == 0 && o.date[3] == 0 && o.date[1] + o.date[2] > 0) {
            EXPECT_NE(o.path.find("PlayerWork/"), std::string::npos) << o.path;
        }
    }

    // The next free half-day outside a month's last week: 起業 starts the founding story.
    untilFreeHalfDay();
    while (date()[2] == 3) {
        restAtHome();
        untilFreeHalfDay();
    }
    ASSERT_EQ(CharacterManager::GetInstance()->Find(OldFriend)->Mydata.Role, 1);
    EXPECT_LE(date()[3], 1) << "within the first two months";
    ASSERT_TRUE(run({"tap 起業", "idle"}));
    EXPECT_EQ(EventModalController::eventPath,
              EventTextFile::GetTextPath(EventTextFile::FOUNDINGSTORY_STATE::FOUNDINGSTAND));
}

} // namespace
