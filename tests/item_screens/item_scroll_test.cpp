// The item screen's rules: what the shop offers, the limits of buying, lasting books bought
// once and read with their half-day, an employee's list of books, and a purchase record that
// says more than is held.
#include "calendar/day_canvas_manager.hpp"
#include "characters/character_manager.hpp"
#include "characters/player_manager.hpp"
#include "engine/io/prefs.hpp"
#include "item_screens/cooling_off_item.hpp"
#include "item_screens/item_scroll_controller.hpp"
#include "item_screens/purchase_item.hpp"
#include "items/item_manager.hpp"
#include "menus/player_status_view.hpp"
#include "support/driven_game.hpp"

#include <string>
#include <vector>

namespace {

using D = ItemName::DISPOSABLE_STATE;
using P = ItemName::PERSISTENCE_STATE;

// The helpers below read live singletons, so they are valid only after SetUp has started the game
// and walked an unemployed player to the town.
class ItemScrollTest : public kigyo::test::DrivenGameTest {
protected:
    void SetUp() override {
        DrivenGameTest::SetUp();
        playToTheTownWithoutAJob();
    }
    static CharacterData& me() { return PlayerManager::GetInstance()->Mystatus.Mydata; }
    static ItemManager& items() { return *ItemManager::Instance; }
    bool printed(const std::string& text) const { return out.str().find(text) != std::string::npos; }
    bool openShop(const char* label) {
        return run({"enter Shop", "advance", std::string("tap ") + label, "idle"});
    }
};

TEST_F(ItemScrollTest, ShopOffersWhatIsOnSale) {
    // Written before the table runs because OnSale consults the stored flag: P::Sales is refused
    // below although the company is founded.
    eng::Prefs::setInt("PersistenceSales", 1); // this lasting book is owned
    // An ordinary disposable or lasting book is offered without a company, but Dissatisfaction
    // needs one: the same book is refused unfounded and offered founded. A NotForSale item stays
    // off the shelf even after founding, and so does a state the game does not know, such as Luck.
    const struct {
        ItemName item;
        bool founded;
        bool offered;
    } cases[] = {
        {ItemName(D::Physical), false, true},           {ItemName(D::NotForSale_IkawaBook), true, false},
        {ItemName(P::Technique), false, true},          {ItemName(P::Sales), true, false},
        {ItemName(P::Dissatisfaction), false, false},   {ItemName(P::Dissatisfaction), true, true},
        {ItemName("Persistence", "Luck"), true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PurchaseItem::OnSale({c.item, 100, 1, ""}, c.founded), c.offered)
            << c.item.Itemtype << "/" << c.item.State << " founded " << c.founded;
}

TEST_F(ItemScrollTest, BuyingNeedsTheMoneyAndStopsAt999) {
    // One short of the price of 5000, so this try pins the lower side of the limit and 5000 below
    // pins the exact side. A refusal must leave the inventory at 0.
    me().Money = 4999;
    ASSERT_TRUE(openShop("アイテムを買う"));
    ASSERT_TRUE(run({"tap ツカレイエール", "advance"}));
    EXPECT_TRUE(printed("> : お金が足りません！"));
    EXPECT_EQ(items().ItemData.GetItemNum(ItemName(D::Physical)), 0);

    me().Money = 5000;
    ASSERT_TRUE(run({"tap ツカレイエール", "advance"}));
    EXPECT_EQ(me().Money, 0) << "exactly the price buys it";
    EXPECT_EQ(items().ItemData.GetItemNum(ItemName(D::Physical)), 1);

    // One unit was just bought, so the count starts at 1 and 998 additions bring it to 999.
    for (int i = 1; i < 999; ++i)
        items().AddItem(ItemName(D::Physical));
    // Plenty of money, so the refusal can come only from the holding limit; the balance must then
    // stay untouched.
    me().Money = 100000;
    ASSERT_TRUE(run({"tap ツカレイエール", "advance"}));
    // Printed text shows a line break as a backslash followed by n, hence the doubled backslash
    // here, whereas an expect command takes a real newline.
    EXPECT_TRUE(printed("> : このアイテムは\\nこれ以上持てません！")) << out.str();
    EXPECT_EQ(items().ItemData.GetItemNum(ItemName(D::Physical)), 999);
    EXPECT_EQ(me().Money, 100000);
}

TEST_F(ItemScrollTest, LastingBookIsSoldOnceAndReadingItTakesAHalfDayAndMarksTheLevel) {
    me().Money = 400000;
    ASSERT_TRUE(openShop("アイテムを買う"));
    // The first tap selects the row and the second buys it. One tap is enough for ツカレイエール in the
    // shop test and for the only held book further down.
    ASSERT_TRUE(run({"tap 技術の良い伸ばし方極意", "tap 技術の良い伸ばし方極意", "advance", "idle"}));
    EXPECT_TRUE(fails("tap 技術の良い伸ばし方極意")) << "its button is gone after the dialog";
    EXPECT_EQ(eng::Prefs::getInt("PersistenceTechnique", 0), 1);
    ASSERT_TRUE(run({"tap 閉じる", "idle", "tap アイテムを買う", "idle"}));
    EXPECT_TRUE(fails("expect 技術の良い伸ばし方極意")) << "not offered again";
    ASSERT_TRUE(run({"tap 閉じる", "idle", "tap 外へ出る", "advance", "idle"}));

    // Taken before the reading, since the bonus is checked against it and Level[0] itself rises by
    // 2.
    const int level = PlayerManager::GetInstance()->Mystatus.Level[0];
    ASSERT_TRUE(run({"enter House", "idle", "tap アイテムを使用する", "idle", "tap 技術の良い伸ばし方極意",
                     "advance", "idle"}));
    EXPECT_TRUE(printed("技術力に磨きがかかった！")) << out.str();
    // The first number is the half of the day, so going from 0 to 1 means morning became afternoon
    // and nothing else moved.
    EXPECT_EQ(date(), (std::vector<int>{1, 1, 0, 0, 0})) << "one half-day";
    // Two separate keys are involved: PersistenceTechnique was set by the purchase and keeps the
    // book off the shelf, while Technique is set by the reading. The book itself leaves the
    // inventory.
    EXPECT_EQ(eng::Prefs::getInt("Technique", 0), 1);
    EXPECT_EQ(PlayerManager::GetInstance()->Mystatus.Level[0], level + 2);
    EXPECT_EQ(items().ItemData.GetItemNum(ItemName(P::Technique)), 0);
    // The status screen shows the level without the bonus and then +2, although Level[0] already
    // holds the sum.
    ASSERT_TRUE(run({"tap アクション", "tap ステータス", "idle"}));
    EXPECT_TRUE(run({"expect " + std::to_string(level) + "+2"}));
}

TEST_F(ItemScrollTest, EveryOneOfSixteenHeldItemsCanBePressed) {
    for (const ItemBase& record : items().ItemBase.JsonData)
        items().AddItem(record.Name);
    // One unit of each catalogue record gives 16 separate entries, so no record was dropped or
    // merged with another.
    ASSERT_EQ(items().ItemData.ItemList.size(), 16u);
    ASSERT_TRUE(run({"enter House", "idle", "tap アイテムを使用する", "idle"}));
    // The last row is not clipped away: a tap selects it and shows its description.
    ASSERT_TRUE(run({"tap 友好関係の良い伸ばし方極意", "expect 社員と良い関係を築く秘訣の一冊。"}));
}

TEST_F(ItemScrollTest, LevelTextMarksTheTopLevelsAndTheBookBonus) {
    EXPECT_EQ(PlayerStatusView::LevelText(14, false, 46), "14");
    EXPECT_EQ(PlayerStatusView::LevelText(15, false, 46), "<color=#FF0000>15</color>");
    // The level passed in already contains the book's 2, which is split off for display: 5 becomes
    // 3 and +2, and 17 becomes a red 15 and +2. Without a book, 14 stays plain and 15 turns red.
    EXPECT_EQ(PlayerStatusView::LevelText(5, true, 46), "3<size=26><color=#FFFF00>+2</color></size>");
    EXPECT_EQ(PlayerStatusView::LevelText(17, true, 46),
              "<color=#FF0000>15</color><size=26><color=#FFFF00>+2</color></size>");
}

TEST_F(ItemScrollTest, AnEmployeeReadsOnlyStudyBooksAndNotPastTheLimit) {
    CharacterStatus employee;
    employee.Mydata.Name = "A田";
    employee.Mydata.Role = 1;
    // High enough that the sales book is refused; Ability[0] is left alone so the technique book
    // still has an effect.
    employee.Mydata.Ability[2] = 165;
    // The roster receives a copy, so the result is read back through Find. The local object must
    // still outlive the screen, which is given the address of its Mydata.
    CharacterManager::GetInstance()->CharacterStatuses.push_back(employee);
    items().AddItem(ItemName(D::Physical));
    items().AddItem(ItemName(D::NotForSale_AdaEndorset));
    items().AddItem(ItemName(P::Charisma));
    const auto open = [&] {
        ItemScrollController::Load(ItemScrollController::House, {}, UseItem::USE_TARGET_STATE::Character, {},
                                   &employee.Mydata);
        return run({"idle"});
    };
    // Three items are held, but a medicine, an endorsement and a lasting book are all useless to
    // an employee, so the list counts as empty.
    ASSERT_TRUE(open());
    EXPECT_TRUE(run({"expect 使用できるアイテムを\n所持していません！", "advance", "idle"}));

    items().AddItem(ItemName(D::Sales));
    items().AddItem(ItemName(D::Technique));
    ASSERT_TRUE(open());
    EXPECT_TRUE(fails("expect ツカレイエール"));
    EXPECT_TRUE(fails("expect 魅力の良い伸ばし方極意"));
    EXPECT_TRUE(fails("expect A田のお墨付き"));
    ASSERT_TRUE(run({"tap 営業を学ぶ参考書", "tap 営業を学ぶ参考書", "advance"}));
    EXPECT_TRUE(printed("> : A田には\\n必要なさそうだ。")) << out.str();
    EXPECT_EQ(items().ItemData.GetItemNum(ItemName(D::Sales)), 1);

    // Read after the refused sales book, so a changed date can come only from the technique book.
    const auto before = date();
    ASSERT_TRUE(run({"tap 技術を学ぶ参考書", "tap 技術を学ぶ参考書", "advance", "idle"}));
    EXPECT_TRUE(printed("A田さん、この参考書を")) << out.str();
    EXPECT_EQ(CharacterManager::GetInstance()->Find("A田")->Mydata.Ability[0], 3);
    EXPECT_EQ(items().ItemData.GetItemNum(ItemName(D::Technique)), 0);
    EXPECT_NE(date(), before) << "reading takes the half-day";
}

TEST_F(ItemScrollTest, AReturnNeverGivesBackMoreThanIsHeld) {
    // A record that claims more than the inventory holds (nothing in play makes one).
    const ItemName medicine(D::Mental);
    // Ties the purchase record to the current half-day; a later reset for the same half-day then
    // keeps it.
    items().ResetItemPurchaseDict(DayCanvasManager::Instance->NowTime());
    items().AddItem(medicine);
    // Three purchases are recorded against one unit held, and the smaller number, 1, is what can
    // be returned.
    for (int i = 0; i < 3; ++i)
        items().ItemPurchase(medicine);
    EXPECT_EQ(CoolingOffItem::Returnable(medicine), 1);
    const int money = me().Money;
    ASSERT_TRUE(openShop("アイテムを返品する"));
    // A single return pays 8000 for the one unit and also clears the two surplus purchases, which
    // have no goods behind them.
    ASSERT_TRUE(run({"tap タチナオレール", "advance", "idle"}));
    EXPECT_EQ(me().Money, money + 8000);
    EXPECT_EQ(items().ItemData.GetItemNum(medicine), 0);
    EXPECT_EQ(items().GetPurchaseNum(medicine), 0) << "the record ends with what was held";
    EXPECT_TRUE(run({"expect 外へ出る"})) << "nothing is left to return: the screen closed";
}

} // namespace
