// The phone book and its two calls played through the driver alone, from a prepared save with
// acquaintances in the roster: an evening out of three drinks with its bill, an invitation that
// hires and sets the pay aside, one that is turned down, entries that no longer match the
// roster, and the search panel narrowing the list.
#include "characters/character_manager.hpp"
#include "characters/player_manager.hpp"
#include "engine/base/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/io/prefs.hpp"
#include "engine/scene3d/camera.hpp"
#include "engine/ui/widgets/input_field.hpp"
#include "field/touch_game_panel.hpp"
#include "persistence/money_utility.hpp"
#include "support/driven_game.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Roster key and entry label in one. The scripts spell the names out, so a change here has to be
// made there too.
constexpr const char* Friend = "K部";
constexpr const char* Liked = "S本";
constexpr const char* Stranger = "N塚";

class PhoneBookTest : public kigyo::test::DrivenGameTest {
protected:
    // An unemployed player (no morning work, no boss evenings in between) with money, a good
    // head for drink and some sales skill, and three acquaintances: one who likes the player a
    // lot (the first ones created value Sales, so the player's Sales level lowers the liking
    // they need to join).
    void startGame() override {
        eng::Prefs::setInt("tutorial", 3);
        PlayerManager* player = PlayerManager::GetInstance();
        player->Mystatus.Mydata.Name = "K井";
        player->Mystatus.Mydata.Role = 0;
        player->Mystatus.Mydata.Money = 1'000'000;
        player->Mystatus.Mydata.Ability[ToIndex(AbilityNumber::LiquorPower)] = 30;
        player->Mystatus.Mydata.Ability[ToIndex(AbilityNumber::Sales)] = 30;
        // Both managers are edited and saved first and initialised again below, before the base
        // class starts the game; an edit made after its save would not be part of the prepared
        // save.
        player->SavePlayerData();
        CharacterManager* roster = CharacterManager::GetInstance();
        for (const char* name : {Friend, Liked, Stranger})
            roster->CreateNewCharacter(name);
        // Find gives a pointer into the roster, so this changes the entry that Save writes next.
        // Only S本 is raised, which is why the invitation tests expect S本 to join and N塚 to refuse.
        roster->Find(Liked)->UpdateAbility(AbilityNumber::Favorite, 165, false);
        roster->Save();
        PlayerManager::InitInstance();
        CharacterManager::InitInstance();
        DrivenGameTest::startGame();
        run({"idle", "tap スタート", "idle", "advance"});
    }

    // False also when there is no panel or no camera yet, so a test that expects the camera off
    // first asserts that it was on.
    static bool mapCameraOn() {
        eng::Camera* camera =
            TouchGamePanel::Instance ? TouchGamePanel::Instance->gamesceneCamera.get() : nullptr;
        return camera && camera->object().activeSelf();
    }
    // Dereferences the lookup unchecked: the name must be in the roster, so this cannot be used
    // for someone after RemoveCharacterData.
    static CharacterStatus& person(const char* name) { return *CharacterManager::GetInstance()->Find(name); }
    static CharacterData& me() { return PlayerManager::GetInstance()->Mystatus.Mydata; }
    // Searches everything printed so far, so a text that has left the screen still counts. A line
    // break inside a message appears here as a backslash and an n, hence the doubled backslash in
    // the expected texts.
    bool printed(const std::string& text) const { return out.str().find(text) != std::string::npos; }
    bool shown(const std::string& text) {
        const auto texts = driver.screenTexts();
        return std::any_of(texts.begin(), texts.end(),
                           [&](const std::string& t) { return t.find(text) != std::string::npos; });
    }
    void openPhoneBook() { run({"tap アクション", "tap 電話帳", "idle"}); }
};

TEST_F(PhoneBookTest, EveningOfThreeDrinksEndsWithItsBill) {
    const std::vector<int> day = date();
    const int money = me().Money;
    const int liking = person(Friend).Mydata.Ability[ToIndex(AbilityNumber::Favorite)];
    openPhoneBook();
    // The invitation brings the first drink, the two はい order a second and a third, and いいえ ends
    // the evening: 3 drinks at 2,000 make the bill of 6,000.
    run({"expect 名前:K部", "tap K部", "expect に電話を", "tap 電話をかける", "tap 飲みに誘う", "advance",
         "tap はい", "advance", "tap はい", "advance", "tap いいえ", "advance", "idle"});

    EXPECT_TRUE(printed("もう一杯いきます？")) << out.str();
    EXPECT_TRUE(printed("飲み代として\\n6,000円支払った。"));
    EXPECT_FALSE(printed("世界がぐるぐる")) << "no breakdown within capacity";
    EXPECT_EQ(me().Money, money - 3 * 2000) << "the scripts charge each drink";
    EXPECT_EQ(person(Friend).Mydata.Ability[ToIndex(AbilityNumber::Favorite)], liking + 2);
    EXPECT_EQ(date(), (std::vector<int>{day[0] + 1, day[1], day[2], day[3], day[4]})) << "one half-day";
    EXPECT_TRUE(shown("名前:K部")) << "the phone book is still open";
}

TEST_F(PhoneBookTest, BelowCapacityTheFirstDrinkBreaksThePlayerDown) {
    me().Ability[ToIndex(AbilityNumber::LiquorPower)] = 0;
    me().Physicalhelth = 0;
    PlayerManager::GetInstance()->CheckMyLevel();
    PlayerManager::GetInstance()->LiquorStack = 1;
    openPhoneBook();
    // No はい or いいえ is played: the breakdown comes before the question about another drink, so the
    // bill stays at one drink.
    run({"tap K部", "tap 電話をかける", "tap 飲みに誘う", "advance", "idle"});

    EXPECT_TRUE(printed("世界がぐるぐる回ってる")) << out.str();
    EXPECT_FALSE(printed("もう一杯いきます？"));
    EXPECT_TRUE(printed("飲み代として\\n2,000円支払った。"));
    EXPECT_EQ(me().Physicalhelth, 20) << "one drink over capacity";
}

TEST_F(PhoneBookTest, InvitationThatHiresSetsThePayAside) {
    const std::vector<int> day = date();
    const int pay = person(Liked).GetCharacterPay();
    const int money = me().Money;
    openPhoneBook();
    run({"tap S本", "tap 電話をかける", "tap 社員に誘う", "advance", "idle"});

    EXPECT_TRUE(printed("S本さんが社員になった！")) << out.str();
    EXPECT_TRUE(printed("給料として" + MoneyUtility::SplitMoney(pay) + "円を確保しておくことにした！"));
    EXPECT_EQ(person(Liked).Mydata.Role, 1);
    EXPECT_EQ(person(Liked).Mydata.Daydata.size(), 5u);
    EXPECT_EQ(person(Liked).Mydata.Daydata[0].Num, day[0]) << "joined on the day of the call";
    EXPECT_EQ(me().Money, money - pay);
    EXPECT_FALSE(shown("名前:S本")) << "a member leaves the phone book";
    EXPECT_TRUE(shown("名前:K部"));
}

TEST_F(PhoneBookTest, RefusedInvitationCostsNothingButTheHalfDay) {
    const std::vector<int> day = date();
    const int money = me().Money;
    openPhoneBook();
    run({"tap N塚", "tap 電話をかける", "tap 社員に誘う", "advance", "idle"});

    EXPECT_TRUE(printed("まだそこまでの決心はつかなくて")) << out.str();
    EXPECT_EQ(person(Stranger).Mydata.Role, 0);
    EXPECT_EQ(me().Money, money);
    EXPECT_EQ(date()[0], day[0] + 1);
}

TEST_F(PhoneBookTest, WithoutThePayOrTheDrinkMoneyTheButtonWaitsForTheMessage) {
    me().Money = person(Liked).GetCharacterPay() - 1;
    openPhoneBook();
    run({"tap S本", "tap 電話をかける", "tap 社員に誘う", "idle",
         "expect S本さんを納得させるお金を持っていないようだ..."});
    EXPECT_TRUE(fails("tap 社員に誘う")) << "not interactable while the message is up";
    run({"advance", "idle", "tap 社員に誘う", "idle", "advance"});
    EXPECT_EQ(person(Liked).Mydata.Role, 0) << "still refused, nothing changed";

    // 9,999 would pay for four drinks at 2,000 and is refused all the same, so the check asks for
    // more than the price of the first drink.
    me().Money = 9999;
    run({"tap 飲みに誘う", "idle", "expect 飲み会に誘えるほどお金を持っていないようだ...", "advance",
         "idle"});
    EXPECT_EQ(me().Money, 9999);
}

TEST_F(PhoneBookTest, EntryOfSomeoneWhoLeftIsDroppedWithAWarning) {
    openPhoneBook();
    // Removed after the list was built, so the entry for K部 is still there to be tapped; the tap
    // is what finds the person gone and drops it.
    CharacterManager::GetInstance()->RemoveCharacterData(person(Friend));
    run({"tap K部", "idle"});
    EXPECT_FALSE(shown("名前:K部"));
    EXPECT_FALSE(shown("に電話を")) << "no call panel for someone who is gone";
    EXPECT_TRUE(shown("名前:N塚"));
    EXPECT_NE(driver.state()["log"].dump().find("K部"), std::string::npos) << driver.state()["log"].dump();
}

TEST_F(PhoneBookTest, TwoPeopleOfOneNameEachGetAnEntryAndOneCallHiresOne) {
    CharacterManager* roster = CharacterManager::GetInstance();
    // A copy with the same name and the same liking, so either of the two would accept. Only the
    // technique differs, which gives the script something to tell the entries apart by.
    CharacterStatus twin = person(Liked);
    twin.Mydata.Ability[ToIndex(AbilityNumber::Technique)] = 165;
    // The ability was assigned directly, so the level is worked out again from it: 165 is shown as
    // 技術力:15, the text tapped below.
    twin.SetLevel(false);
    roster->CharacterStatuses.push_back(twin);
    const int pay = person(Liked).GetCharacterPay();
    const int money = me().Money;
    openPhoneBook();
    const auto texts = driver.screenTexts();
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::string& t) { return t.find("名前:S本") != std::string::npos; }),
              2);
    EXPECT_TRUE(fails("tap S本")) << "two entries match";
    run({"tap 技術力:15", "tap 電話をかける", "tap 社員に誘う", "advance", "idle"});

    int members = 0;
    for (const CharacterStatus& c : roster->CharacterStatuses)
        members += c.Mydata.Name == Liked && c.Mydata.Role == 1;
    EXPECT_EQ(members, 1);
    EXPECT_EQ(me().Money, money - pay) << "the pay of the one who joined";
    EXPECT_NE(driver.state()["log"].dump().find("同じ名前"), std::string::npos);
}

TEST_F(PhoneBookTest, ViewButtonAlternatesAndTheBossIsNeverListed) {
    CharacterManager::GetInstance()->CreateNewCharacter(PlayerManager::BossName);
    ASSERT_TRUE(mapCameraOn());
    openPhoneBook();
    EXPECT_FALSE(mapCameraOn()) << "the map is not drawn under the phone book";
    EXPECT_FALSE(shown("名前:T口"));
    run({"expect 技術力:", "tap 表示切替", "expect 統率力:", "expect 重視", "tap 表示切替",
         "expect 営業力:", "tap 閉じる", "idle"});
    EXPECT_FALSE(shown("名前:K部"));
    EXPECT_TRUE(mapCameraOn());
    run({"tap アクション", "tap 電話帳", "idle", "tap 表示切替", "expect 統率力:"});
    const std::string scenes = driver.state()["scenes"].dump();
    // The first and the last place of the name are the same when it is not listed twice; a second
    // copy of the scene would pull them apart.
    EXPECT_EQ(scenes.find("Phonebook"), scenes.rfind("Phonebook"))
        << "loaded once, then shown again: " << scenes;
}

TEST_F(PhoneBookTest, SearchNarrowsTheListUntilTheNextShowing) {
    // Takes away enough to put all three at level 1, whatever they were created with; the 165
    // added next then lifts K部 alone to level 15.
    for (const char* name : {Friend, Liked, Stranger})
        person(name).UpdateAbility(AbilityNumber::Technique, -1000, false);
    person(Friend).UpdateAbility(AbilityNumber::Technique, 165, false);
    openPhoneBook();
    // The tap on SearchName moves the focus out of TechniqueHigh, and leaving the field is what
    // corrects 20 to 15. The range is then 10 to 15, which level 15 passes and level 1 does not.
    ASSERT_TRUE(run({"tap 検索", "expect 電話帳の検索", "tap-object TechniqueLow", "type 10",
                     "tap-object TechniqueHigh", "type 20", "tap-object SearchName"}));
    EXPECT_EQ(eng::World::find("TechniqueHigh")->getComponent<eng::InputField>()->text(), "15")
        << "20 is repaired when the field is left";
    run({"tap 検索する", "idle", "expect 名前:K部", "tap K部", "expect K部\nに電話を"});
    EXPECT_FALSE(shown("名前:S本")) << "technique level 1";
    EXPECT_FALSE(shown("名前:N塚"));

    // クリア has to empty the range, or N塚 at level 1 would stay hidden; a part of a name is enough
    // to match.
    run({"tap 検索", "tap クリア", "tap-object SearchName", "type 塚", "tap 検索する", "idle",
         "expect 名前:N塚"});
    EXPECT_FALSE(shown("名前:K部")) << "the cleared range no longer filters, the name does";
    EXPECT_FALSE(shown("名前:S本"));

    run({"tap 検索", "tap-object SearchName", "type 無", "tap 検索する", "idle", "expect 知り合いが"});
    EXPECT_FALSE(shown("名前:N塚"));
    run({"tap 検索", "tap 戻る", "expect 知り合いが"});

    run({"tap 閉じる", "idle", "tap アクション", "tap 電話帳", "idle"});
    for (const char* name : {Friend, Liked, Stranger})
        EXPECT_TRUE(shown(std::string("名前:") + name)) << name << ": a new showing lists everyone";
    EXPECT_FALSE(shown("知り合いが"));
}

TEST_F(PhoneBookTest, PageButtonsReachEveryoneInALongList) {
    // With the three from the prepared save this makes 15 entries, T11谷 last. The 谷 after the
    // number keeps the labels apart, since T1谷 is not contained in T11谷.
    for (int i = 0; i < 12; ++i)
        CharacterManager::GetInstance()->CreateNewCharacter("T" + std::to_string(i) + "谷");
    openPhoneBook();
    EXPECT_FALSE(shown("名前:T11谷")) << "below the view";
    EXPECT_TRUE(fails("tap ▲")) << "nothing above the top";
    // Three pages down reach the end; entries scrolled out of view do not count as shown, which is
    // why K部 is gone and ▼ no longer works.
    run({"tap ▼", "idle", "tap ▼", "idle", "tap ▼", "idle", "expect 名前:T11谷"});
    EXPECT_FALSE(shown("名前:K部"));
    EXPECT_TRUE(fails("tap ▼")) << "the end of the list";
    run({"tap T11谷", "expect T11谷\nに電話を", "tap 閉じる", "idle", "tap アクション", "tap 電話帳",
         "idle"});
    EXPECT_TRUE(shown("名前:K部")) << "a new showing starts at the top";
}

} // namespace
