// The bar, the mahjong parlour and the city hall played through the driver from a prepared
// save: the door of the bar at exactly 5,000 yen, an evening that hires (and the founding it
// makes possible), a mahjong evening, and a city hall visit through two menu levels.
#include "characters/character_manager.hpp"
#include "characters/player_manager.hpp"
#include "dialogue/choice_modal_controller.hpp"
#include "dialogue/event_character_modal_controller.hpp"
#include "dialogue/event_modal_controller.hpp"
#include "dialogue/event_text_file.hpp"
#include "engine/io/prefs.hpp"
#include "events/confirm_event_manager.hpp"
#include "persistence/money_utility.hpp"
#include "support/driven_game.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class BuildingsPlayTest : public kigyo::test::DrivenGameTest {
protected:
    void startGame() override {}

    // A player without a job (so no morning work fills the next half-day) with `money`, and
    // `acquaintances` people met before who like the player well and would join; then from the
    // title to the free half-day.
    void playWith(int money, int acquaintances = 0) {
        PlayerManager* p = PlayerManager::GetInstance();
        p->Mystatus.Mydata.Money = money;
        p->SetRole(0);
        p->SavePlayerData();
        CharacterManager* roster = CharacterManager::GetInstance();
        for (int i = 0; i < acquaintances; ++i) {
            CharacterData d;
            d.Name = "知人" + std::to_string(i);
            d.Ability[std::size_t(AbilityNumber::Favorite)] = CharacterData::AbilityMax;
            roster->CharacterStatuses.emplace_back(d);
        }
        roster->Save();
        DrivenGameTest::startGame();
        playToTheTown();
        ASSERT_TRUE(ConfirmEventManager::Instance && ConfirmEventManager::Instance->PlayerTurn);
    }
    static CharacterData& me() { return PlayerManager::GetInstance()->Mystatus.Mydata; }
    // The next half-day after `d` (time of day first).
    static std::vector<int> nextHalfDay(std::vector<int> d) {
        if (d[0] == 0) {
            d[0] = 1;
        } else {
            d[0] = 0;
            d[1] += 1;
        }
        return d;
    }
    bool printed(const std::string& text) const { return out.str().find(text) != std::string::npos; }
};

TEST_F(BuildingsPlayTest, TheBarDoorRefusesExactly5000YenAndLetsInOneYenMore) {
    ASSERT_NO_FATAL_FAILURE(playWith(5000));
    const auto before = date();
    ASSERT_TRUE(run({"enter Bar", "idle", "expect 所持金に余裕がない...。", "advance", "idle"}));
    EXPECT_EQ(date(), before);
    EXPECT_EQ(me().Money, 5000);

    me().Money = 5001;
    ASSERT_TRUE(run({"enter Bar", "idle", "expect やめておく", "tap やめておく", "idle"}));
    EXPECT_FALSE(ChoiceModalController::Current());
    EXPECT_FALSE(EventCharacterModalController::ThisActive);
    EXPECT_EQ(date(), before) << "turning back at the door spends nothing";
}

TEST_F(BuildingsPlayTest, AnEveningThatHiresSetsThePayAsideAndOpensTheFounding) {
    // 50 people met before: nobody new is met, and every one of them would join.
    ASSERT_NO_FATAL_FAILURE(playWith(400000, 50));
    const auto before = date();
    ASSERT_TRUE(run({"enter Bar", "idle", "tap 居酒屋に入る", "advance", "expect 一緒に働きませんか"}));
    const std::string name = EventModalController::characterName;
    const CharacterStatus* met = CharacterManager::GetInstance()->Find(name);
    ASSERT_TRUE(met) << name;
    const int pay = met->GetCharacterPay();
    EXPECT_EQ(CharacterManager::GetInstance()->CharacterStatuses.size(), 50u) << "nobody new at 50";

    ASSERT_TRUE(run({"tap 一緒に働きませんか", "advance", "idle"}));
    EXPECT_TRUE(printed(name + "が社員になった！")) << out.str();
    EXPECT_TRUE(printed(MoneyUtility::SplitMoney(pay) + "の給料を別途確保しておくことにした!")) << out.str();
    met = CharacterManager::GetInstance()->Find(name);
    ASSERT_TRUE(met);
    EXPECT_EQ(met->Mydata.Role, 1);
    EXPECT_FALSE(met->Mydata.Daydata.empty()) << "the join date is kept";
    // The evening's bill (3,000 yen, from the meeting script) and the pay set aside.
    EXPECT_EQ(me().Money, 400000 - 3000 - pay);
    EXPECT_EQ(date(), nextHalfDay(before)) << "one half-day";

    // With a member in the company, 起業 on the menu bar starts the founding story.
    ASSERT_TRUE(run({"tap 起業", "idle"}));
    EXPECT_EQ(EventModalController::eventPath,
              EventTextFile::GetTextPath(EventTextFile::FOUNDINGSTORY_STATE::FOUNDINGSTAND));
}

TEST_F(BuildingsPlayTest, AMahjongEveningCostsOneHalfDayAndTellsTheGame) {
    ASSERT_NO_FATAL_FAILURE(playWith(100000));
    const auto before = date();
    const int skill = me().Ability[std::size_t(AbilityNumber::MahjongPower)];
    const int wins = eng::Prefs::getInt(PlayerManager::MahjongKey, 0);
    ASSERT_TRUE(run({"enter Casino", "advance", "idle"}));
    EXPECT_TRUE(printed("E谷: いらっしゃい。")) << out.str();
    const bool won = eng::Prefs::getInt(PlayerManager::MahjongKey, 0) == wins + 1;
    EXPECT_TRUE(printed(won ? "円勝った！" : "負けてしまった・・・。")) << out.str();
    EXPECT_TRUE(printed(won ? "Y口: まいったね。" : "Y口: はい、ロン。")) << out.str();
    EXPECT_EQ(me().Ability[std::size_t(AbilityNumber::MahjongPower)], skill + (won ? 1 : 2));
    EXPECT_EQ(won, me().Money > 100000);
    EXPECT_EQ(date(), nextHalfDay(before));
    EXPECT_TRUE(ConfirmEventManager::Instance->PlayerTurn);
}

TEST_F(BuildingsPlayTest, TheCityHallAnswersThroughTwoMenuLevelsAndTakesNoTime) {
    ASSERT_NO_FATAL_FAILURE(playWith(100000));
    const auto before = date();
    const int money = me().Money;
    ASSERT_TRUE(run({"enter GovernmentOffice", "advance", "expect 起業について", "tap ステータスについて",
                     "tap 魅力", "advance", "expect 疲労・心労"}));
    // The topic started with an empty back-log: the greeting is not in it.
    const auto& log = EventCharacterModalController::LogQueueData;
    EXPECT_TRUE(std::none_of(log.begin(), log.end(), [](const std::string& line) {
        return line.find("総合案内係") != std::string::npos;
    }));
    EXPECT_FALSE(log.empty());
    ASSERT_TRUE(
        run({"tap わかった！", "expect フィールド上について", "tap メニューボタンについて",
             "tap アクションについて", "expect 営業、退職、バイト", "tap わかった！", "expect 設定について",
             "tap わかった！", "expect 時間やお金について", "tap わかった！", "advance", "idle"}));
    EXPECT_TRUE(printed("Y員: ご利用ありがとうございました。")) << out.str();
    EXPECT_FALSE(EventCharacterModalController::ThisActive);
    EXPECT_FALSE(EventCharacterModalController::survivalFlg);
    EXPECT_EQ(date(), before);
    EXPECT_EQ(me().Money, money);
    EXPECT_TRUE(ConfirmEventManager::Instance->PlayerTurn);

    // A president has nothing more to ask about founding.
    PlayerManager::GetInstance()->SetRole(2);
    ASSERT_TRUE(run({"enter GovernmentOffice", "advance", "expect ステータスについて"}));
    EXPECT_TRUE(fails("expect 起業について"));
}

} // namespace
