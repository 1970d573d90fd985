// The settings screen from end to end through the automation driver: saving into a slot and
// loading it back, the daily free ticket from a video advert (online and after an offline
// start), and starting over from the settings screen and from the result screen.
#include "app/game_boot.hpp"
#include "characters/character_manager.hpp"
#include "characters/player_manager.hpp"
#include "engine/ads/ad_sdk.hpp"
#include "engine/ads/simulated_ad_sdk.hpp"
#include "engine/io/clock.hpp"
#include "engine/io/network.hpp"
#include "engine/io/prefs.hpp"
#include "engine/ui/screens.hpp"
#include "frame/adg_movie_manager.hpp"
#include "items/item_manager.hpp"
#include "persistence/json_util.hpp"
#include "saves/save_data.hpp"
#include "saves/save_data_controller.hpp"
#include "support/driven_game.hpp"
#include "support/stepping.hpp"

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Adverts that load quickly, so that the tests wait little real time.
eng::SimulatedAdSdk::Config quickConfig() {
    eng::SimulatedAdSdk::Config config;
    config.loadDelay = 5ms;
    config.showDelay = 1ms;
    config.videoSeconds = 0.5f;
    return config;
}

// install takes the SDK over, so the pointer returned is borrowed: it lets a test change the
// configuration later and stays valid only as long as this SDK is installed.
eng::SimulatedAdSdk* quickAdverts() {
    auto sdk = std::make_unique<eng::SimulatedAdSdk>(quickConfig());
    eng::SimulatedAdSdk* kept = sdk.get();
    eng::Ads::install(std::move(sdk));
    return kept;
}

class SaveSlotsTest : public kigyo::test::DrivenGameTest {
protected:
    // The quick adverts are installed before the game starts, so the game's first load already
    // goes to them.
    void startGame() override {
        adverts = quickAdverts();
        DrivenGameTest::startGame();
    }
    eng::SimulatedAdSdk* adverts = nullptr;
    void SetUp() override {
        DrivenGameTest::SetUp();
        playToTheTownWithoutAJob();
    }
    static CharacterData& me() { return PlayerManager::GetInstance()->Mystatus.Mydata; }
    bool printed(const std::string& text) const { return out.str().find(text) != std::string::npos; }
    // Reads the slot file from disk in its own order. Numbers count from 0, so スロット２ is 1; without
    // a file the list is empty.
    static std::vector<int> slotNumbers() {
        std::vector<int> numbers;
        if (auto list = JsonUtil::LoadJsonFileDecrypt<SaveDataList>(SaveDataController::FilePath()))
            for (const SaveData& s : list->saveDatas)
                numbers.push_back(s.Number);
        return numbers;
    }
    // The slot panel of the settings screen.
    bool openSlots() { return run({"tap 設定", "idle", "tap セーブ・ロード"}); }
    // Needs the slot panel open and leaves it open, so saves can follow one another. True only if
    // every step of the script worked.
    bool saveInto(const std::string& slot) {
        return run({"tap " + slot, "tap セーブする", "idle", "tap はい", "advance"});
    }
    // Real time passes for the advert SDK's thread while the game runs frames.
    static bool waitForAdvert(int tries = 2000) {
        for (int i = 0; i < tries; ++i) {
            kigyo::test::stepFrames(1);
            if (ADGMovieManager::Instance() && ADGMovieManager::Instance()->IsLoaded()) return true;
            std::this_thread::sleep_for(1ms);
        }
        return false;
    }
    // Watches the advert to its end and closes it; the ticket dialog follows.
    bool watchAdvert() {
        if (!run({"tap 無料チケット", "idle", "tap はい"})) return false;
        // fails() really plays the tap: it is refused while the video runs, and the first time it
        // works it closes the advert and ends the loop.
        for (int i = 0; i < 200 && fails("tap 広告を閉じる"); ++i) {
            kigyo::test::stepFrames(1);
            std::this_thread::sleep_for(1ms);
        }
        for (int i = 0; i < 2000 && !printed(SaveTicketText()); ++i) {
            run({"frames 1"});
            std::string ignored;
            // The result is ignored because there may be no message to turn yet; the printed text
            // decides when to stop.
            driver.execute("advance", ignored);
            std::this_thread::sleep_for(1ms);
        }
        return printed(SaveTicketText());
    }
    static std::string SaveTicketText() { return "> : 無料チケットを取得しました。"; }
    // The clock stands still at this time until it is set again; year and month are fixed, so a
    // day of 24 gives the date 20261224.
    static void setClock(int day, int hour, int minute) {
        eng::LocalClock::override([=] { return eng::LocalDateTime{2026, 12, day, hour, minute, 0}; });
    }
};

TEST_F(SaveSlotsTest, SavingTwiceKeepsOneSlotAndLoadingBringsTheSavedGameBack) {
    ASSERT_TRUE(openSlots());
    EXPECT_TRUE(run({"expect 残りセーブ回数10回"})) << "a first opening grants ten saves";
    ASSERT_TRUE(saveInto("スロット２"));
    ASSERT_TRUE(saveInto("スロット２"));
    EXPECT_EQ(slotNumbers(), (std::vector<int>{1})) << "replaced in place";
    // Ten granted saves less two make 8: a save into a taken slot costs as much as one into an
    // empty slot.
    EXPECT_EQ(eng::Prefs::getInt("SaveDataNum"), 8);
    ASSERT_TRUE(run({"expect 残りセーブ回数8回", "tap スロット２", "expect 所持金 : 100000円"}));
    const std::vector<int> savedDate = date();
    const int savedMoney = me().Money;

    // Play on: a rest at home spends a half-day; the wallet changes too.
    ASSERT_TRUE(run({"tap 閉じる", "idle", "enter House", "idle", "tap 休憩する", "advance", "idle"}));
    // Memory and the current save now both differ from the slot, so the old values can come back
    // through the load alone.
    me().Money -= 1234;
    PlayerManager::GetInstance()->SavePlayerData();
    ASSERT_NE(date(), savedDate);

    ASSERT_TRUE(openSlots());
    ASSERT_TRUE(run({"tap スロット２", "tap ロードする", "idle", "tap はい", "idle"}));
    EXPECT_EQ(date(), savedDate);
    EXPECT_EQ(me().Money, savedMoney);
    EXPECT_EQ(eng::Prefs::getInt("SaveDataNum"), 8) << "loading is free";
}

TEST_F(SaveSlotsTest, SlotsAreKeptInTheOrderFirstSavedAndAnEmptySlotCannotBeLoaded) {
    ASSERT_TRUE(openSlots());
    ASSERT_TRUE(run({"tap スロット１", "expect データは入っていません。"}));
    EXPECT_TRUE(fails("tap ロードする")) << "disabled for an empty slot";
    ASSERT_TRUE(saveInto("スロット３"));
    ASSERT_TRUE(saveInto("スロット１"));
    // Slot 3 was saved before slot 1, so the file keeps 2 before 0; a new slot is added at the end
    // and not sorted in.
    EXPECT_EQ(slotNumbers(), (std::vector<int>{2, 0}));
    ASSERT_TRUE(run({"tap スロット１", "expect 名前 : "}));
}

TEST_F(SaveSlotsTest, NoSaveWithoutAllowance) {
    // Set before the panel is first opened: the key exists then, and a 0 is an allowance used up,
    // not a first opening that grants ten.
    eng::Prefs::setInt("SaveDataNum", 0);
    ASSERT_TRUE(openSlots());
    ASSERT_TRUE(run({"tap スロット１", "tap セーブする", "advance"}));
    EXPECT_TRUE(printed("残りセーブ回数がありません。"));
    EXPECT_TRUE(slotNumbers().empty());
}

TEST_F(SaveSlotsTest, OneFreeTicketPerLocalDay) {
    // One minute before midnight; the later change to 0:00 on the 25th shows that the calendar day
    // counts and not 24 hours passed.
    setClock(24, 23, 59);
    ASSERT_TRUE(waitForAdvert());
    ASSERT_TRUE(openSlots());
    ASSERT_TRUE(watchAdvert()) << out.str();
    // Ten from the first opening and one for the advert.
    EXPECT_EQ(eng::Prefs::getInt("SaveDataNum"), 11);
    EXPECT_EQ(eng::Prefs::getInt("SaveTicketAdvertisement"), 20261224);

    ASSERT_TRUE(waitForAdvert()) << "a new advert is loaded after the close";
    ASSERT_TRUE(run({"tap 無料チケット", "advance"}));
    EXPECT_TRUE(printed("無料チケットは１日に\\n１枚しか取得出来ません。")) << out.str();
    EXPECT_EQ(eng::Prefs::getInt("SaveDataNum"), 11);

    setClock(25, 0, 0);
    // Without clearing the output, watchAdvert would find the ticket text of the first advert and
    // return before the second ticket is given.
    out.str("");
    ASSERT_TRUE(watchAdvert()) << out.str();
    EXPECT_EQ(eng::Prefs::getInt("SaveDataNum"), 12);
    ASSERT_TRUE(run({"expect 残りセーブ回数12回"}));
}

TEST_F(SaveSlotsTest, ABrokenVideoGivesNoTicketAndTheNextOneDoes) {
    setClock(24, 12, 0);
    auto broken = quickConfig();
    broken.failShow = true;
    // Only the showing fails; loading still works, so waitForAdvert succeeds and the failure comes
    // after はい.
    adverts->configure(broken);
    ASSERT_TRUE(waitForAdvert());
    ASSERT_TRUE(openSlots());
    ASSERT_TRUE(run({"tap 無料チケット", "idle", "tap はい"}));
    for (int i = 0; i < 500 && !printed("広告の再生に失敗しました。"); ++i) {
        std::string ignored;
        driver.execute("advance", ignored);
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_TRUE(printed("> : 広告の再生に失敗しました。")) << out.str();
    EXPECT_EQ(eng::Prefs::getInt("SaveDataNum"), 10);
    // A failed showing leaves no date behind, so the same day can be tried again below, with the
    // slot panel still open.
    EXPECT_FALSE(eng::Prefs::hasKey("SaveTicketAdvertisement")) << "the day's ticket is still to be had";

    adverts->configure(quickConfig());
    ASSERT_TRUE(waitForAdvert());
    ASSERT_TRUE(watchAdvert()) << out.str();
    EXPECT_EQ(eng::Prefs::getInt("SaveDataNum"), 11);
}

class OfflineStartTest : public SaveSlotsTest {
protected:
    void startGame() override {
        adverts = quickAdverts();
        // Set before the start, so that the game comes up offline; the network is switched on
        // later in the same session.
        GameBoot::Offline = true;
        DrivenGameTest::startGame();
    }
};

TEST_F(OfflineStartTest, NoAdvertWhileOfflineAndATicketOnceTheNetworkReturns) {
    ASSERT_TRUE(openSlots());
    ASSERT_TRUE(run({"tap 無料チケット", "advance"}));
    EXPECT_TRUE(printed("広告が取得出来ませんでした。\\n通信環境を整えて下さい。")) << out.str();
    // 200 tries last at least 0.2 seconds, many times the 5 ms an advert needs to load.
    EXPECT_FALSE(waitForAdvert(200)) << "nothing loads while offline";

    eng::Network::setReachable(true);
    ASSERT_TRUE(waitForAdvert());
    ASSERT_TRUE(watchAdvert()) << out.str();
    EXPECT_EQ(eng::Prefs::getInt("SaveDataNum"), 11);
}

// A game well under way: every key a new game must not inherit is set, an item is held, the
// roster has a member and a slot is saved.
class StartOverTest : public SaveSlotsTest {
protected:
    static constexpr const char* GameKeys[] = {"Technique",
                                               "Charisma",
                                               "Sales",
                                               "Leadership",
                                               "MahjongPower",
                                               "Dissatisfaction",
                                               "PersistenceTechnique",
                                               "PersistenceCharisma",
                                               "PersistenceSales",
                                               "PersistenceLeadership",
                                               "PersistenceMahjongPower",
                                               "PersistenceDissatisfaction",
                                               "founding",
                                               "ijichi",
                                               "asada",
                                               "ichikawa",
                                               "isobe",
                                               "yoshihisa",
                                               "Mahjong",
                                               "IbeFirstMeet",
                                               "CharacterRemove",
                                               "TsawaAddPhone",
                                               "EmployeeRicruit",
                                               "LastMonthDebt"};

    void SetUp() override {
        SaveSlotsTest::SetUp();
        for (const char* key : GameKeys)
            eng::Prefs::setInt(key, 1);
        // Overwrites the 1 from the loop, so that this key's reset is also tested from a higher
        // value.
        eng::Prefs::setInt("CharacterRemove", 3);
        CharacterData member;
        member.Name = "A谷";
        member.Role = 1;
        CharacterManager::GetInstance()->CharacterStatuses.emplace_back(member);
        CharacterManager::GetInstance()->Save();
        ASSERT_TRUE(openSlots());
        // The slot is saved after the member joins and before the item is added. The allowance
        // falls from 10 to 9, the number expected after the new game.
        ASSERT_TRUE(saveInto("スロット１"));
        // Back to the first page of the settings, where both tests begin.
        ASSERT_TRUE(run({"tap 設定へ戻る"}));
        ItemManager::Instance->AddItem(ItemName(ItemName::DISPOSABLE_STATE::Physical));
        ItemManager::Instance->SaveItem();
    }

    // From the title through the name entry, declining the tutorial that is now offered.
    bool newGame() {
        return run({"idle", "tap スタート", "idle", "tap 決定", "idle", "tap はい", "idle",
                    "expect チュートリアルから始めますか？", "tap いいえ", "idle"});
    }

    void expectNothingCarriedOver() {
        // The fallback of -1 tells a key that was deleted from one that was reset: each has to be
        // written as 0.
        for (const char* key : GameKeys)
            EXPECT_EQ(eng::Prefs::getInt(key, -1), 0) << key;
        EXPECT_EQ(eng::Prefs::getInt("tutorial", -1), 3);
        EXPECT_TRUE(CharacterManager::GetInstance()->CharacterStatuses.empty());
        // ASSERT ends this helper at once, which protects the dereference after it; the calling
        // test goes on.
        ASSERT_NE(ItemManager::Instance, nullptr);
        EXPECT_TRUE(ItemManager::Instance->ItemData.ToJson().JsonData.empty());
        EXPECT_EQ(me().Money, 100000);
        EXPECT_EQ(me().Role, 1);
        EXPECT_EQ(me().Name, "<noparse>K井</noparse>") << "the name was asked for again";
        EXPECT_EQ(date(), (std::vector<int>{0, 1, 0, 0, 0})) << "the first Tuesday morning";
        EXPECT_EQ(slotNumbers(), (std::vector<int>{0})) << "the save slots stay";
        EXPECT_EQ(eng::Prefs::getInt("SaveDataNum"), 9) << "and so does the allowance";
    }
};

TEST_F(StartOverTest, DeletingTheDataStartsANewGameWithEveryKeyReset) {
    ASSERT_TRUE(run({"tap データを削除する", "idle", "tap いいえ", "idle"}));
    EXPECT_EQ(eng::Prefs::getInt("founding"), 1) << "no deletes nothing";
    ASSERT_TRUE(run({"tap データを削除する", "idle", "tap はい", "idle", "expect スタート"}));
    ASSERT_TRUE(newGame());
    expectNothingCarriedOver();
}

TEST_F(StartOverTest, TheResultScreenStartsANewGameWithNothingCarriedOver) {
    ASSERT_TRUE(run({"tap 閉じる", "idle"}));
    // No money and a large debt, saved before the rest at home: the half-day it spends is what
    // brings the result screen.
    me().Debt = -600000;
    me().Money = 0;
    PlayerManager::GetInstance()->SavePlayerData();
    ASSERT_TRUE(run({"enter House", "idle", "tap 休憩する"}));
    // The number of messages before the result screen is left open: each round tries to turn one
    // and runs 30 frames, for 20 rounds at most.
    for (int i = 0; i < 20 && !eng::Screens::root("Result"); ++i) {
        std::string ignored;
        driver.execute("advance", ignored);
        driver.stepFrames(30);
    }
    ASSERT_TRUE(eng::Screens::root("Result")) << out.str();
    ASSERT_TRUE(run({"tap タイトルへ"}));
    ASSERT_TRUE(newGame());
    expectNothingCarriedOver();
}

} // namespace
