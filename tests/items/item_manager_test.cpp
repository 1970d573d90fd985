/*
 * Checks how held items are ordered, counted and capped, how they survive the encrypted save file,
 * and how purchase records, catalogue lookups and lasting-book flags behave. Some tests use a bare
 * ItemData value, others attach an ItemManager to the game, which is reachable through
 * ItemManager::Instance until it is destroyed. The manager reads its inventory file when attached
 * and writes it on SaveItem, so a round trip has to save, destroy and attach again in that order.
 * The lasting-book flags live in the preferences instead, apart from the inventory.
 */
#include "items/item_manager.hpp"

#include "characters/characters_support.hpp"
#include "engine/base/log.hpp"
#include "engine/io/files.hpp"
#include "engine/io/prefs.hpp"
#include "persistence/crypt.hpp"

#include <gtest/gtest.h>

using namespace kigyo::test;

namespace {

using D = ItemName::DISPOSABLE_STATE;
using P = ItemName::PERSISTENCE_STATE;

class ItemManagerTest : public GameTest {
protected:
    // Drops the counts, so a test can compare the order of the entries alone.
    static std::vector<ItemName> Order(const ItemData& data) {
        std::vector<ItemName> out;
        for (const auto& [name, count] : data.ItemList)
            out.push_back(name);
        return out;
    }
    // Writes the content as it is, so a caller who wants a readable inventory must encrypt it
    // first. It returns void because ASSERT_TRUE needs that, and a failure leaves only this
    // helper, not the calling test.
    static void WriteItemFile(const std::string& content) {
        ASSERT_TRUE(eng::files::writeAtomic(DataFile(ItemManager::JsonDataPath), content));
    }
};

TEST_F(ItemManagerTest, InventoryKeepsDisposablesFirstThenBooksByState) {
    ItemData data;
    // Added book first, yet the disposable comes out in front: the position follows type and
    // state, not the time of adding.
    data.AddItem(ItemName(P::Technique));
    data.AddItem(ItemName(D::Physical));
    EXPECT_EQ(Order(data), (std::vector<ItemName>{ItemName(D::Physical), ItemName(P::Technique)}));

    // Nine additions in all end as six entries: the second D::Sales only raises a count to 2, and
    // the two names with an unknown type or state are dropped without an error.
    data.AddItem(ItemName(P::Dissatisfaction));
    data.AddItem(ItemName(D::NotForSale_IchiBook));
    data.AddItem(ItemName(D::Sales));
    data.AddItem(ItemName(P::Charisma));
    data.AddItem(ItemName(D::Sales));
    data.AddItem(ItemName("Gift", "Physical")); // no such type: dropped
    data.AddItem(ItemName("Disposable", "Nothing"));
    EXPECT_EQ(Order(data), (std::vector<ItemName>{ItemName(D::Physical), ItemName(D::Sales),
                                                  ItemName(D::NotForSale_IchiBook), ItemName(P::Technique),
                                                  ItemName(P::Charisma), ItemName(P::Dissatisfaction)}));
    EXPECT_EQ(data.GetItemNum(ItemName(D::Sales)), 2);
}

TEST_F(ItemManagerTest, UsingTheLastUnitRemovesTheEntry) {
    ItemData data;
    data.AddItem(ItemName(D::Mental));
    data.AddItem(ItemName(D::Mental));
    data.SubItem(ItemName(D::Mental));
    EXPECT_EQ(data.GetItemNum(ItemName(D::Mental)), 1);
    // The array is present while something is held and becomes nullopt once the list is empty, but
    // ToJson still yields an object with an empty array.
    ASSERT_TRUE(data.GetItemDataArray().has_value());
    data.SubItem(ItemName(D::Mental));
    data.SubItem(ItemName(D::Mental)); // absent: nothing happens
    EXPECT_EQ(data.GetItemNum(ItemName(D::Mental)), 0);
    EXPECT_TRUE(data.ItemList.empty());
    EXPECT_FALSE(data.GetItemDataArray().has_value());
    EXPECT_EQ(eng::Json(data.ToJson()).dump(), R"({"JsonData":[]})");
}

TEST_F(ItemManagerTest, InventoryFileRoundTrips) {
    UseCharacterFixtures();
    auto& items = *AttachToGame<ItemManager>();
    EXPECT_EQ(ItemManager::Instance, &items);
    EXPECT_TRUE(items.ItemData.ItemList.empty());
    items.AddItem(ItemName(P::Sales));
    items.AddItem(ItemName(D::Technique));
    items.AddItem(ItemName(D::Technique));
    ASSERT_TRUE(items.SaveItem());
    // The file must be decrypted before comparing. The disposable is written first although the
    // lasting book was added first, and the two Technique units share one record.
    EXPECT_EQ(Crypt::Decrypt(eng::files::readAll(DataFile(ItemManager::JsonDataPath)).value()),
              R"({"JsonData":[{"Name":{"Itemtype":"Disposable","State":"Technique"},"Count":2},)"
              R"({"Name":{"Itemtype":"Persistence","State":"Sales"},"Count":1}]})");
    // The first manager has to be gone, with Instance cleared, before the second is attached; the
    // counts below can then come only from the file.
    DestroyAndStep(items);
    EXPECT_EQ(ItemManager::Instance, nullptr);
    auto& again = *AttachToGame<ItemManager>();
    EXPECT_EQ(ItemManager::Instance, &again);
    EXPECT_EQ(again.ItemData.GetItemNum(ItemName(D::Technique)), 2);
    EXPECT_EQ(again.ItemData.GetItemNum(ItemName(P::Sales)), 1);
}

TEST_F(ItemManagerTest, StoredInventoryIsRepairedOnLoading) {
    // An empty file, text that is not encrypted and JSON of the wrong shape each give an empty
    // inventory instead of a failure. In the last case the good records survive: counts of 0 and
    // -5 are dropped, the mistyped entries are skipped, and Physical's 2 plus 1e12 is held to 999
    // and sorted ahead of the lasting book.
    struct Case {
        std::string content;
        std::vector<std::pair<ItemName, int>> expected;
        // The file names an unknown item, which is dropped with a warning.
        bool unknownItem = false;
    } cases[] = {
        {"", {}},
        {"garbage", {}},
        {Crypt::Encrypt(R"({"JsonData":"x"})"), {}},
        {Crypt::Encrypt(R"([{"Count":3}])"), {}},
        // Out of order, unknown, non-positive, duplicated and mistyped records.
        {Crypt::Encrypt(R"({"JsonData":[{"Name":{"Itemtype":"Persistence","State":"Technique"},"Count":1},)"
                        R"({"Name":{"Itemtype":"Food","State":"Physical"},"Count":4},)"
                        R"({"Name":{"Itemtype":"Disposable","State":"Mental"},"Count":0},)"
                        R"({"Name":{"Itemtype":"Disposable","State":"Sales"},"Count":-5},)"
                        R"({"Name":{"Itemtype":"Disposable","State":"Physical"},"Count":2},)"
                        R"({"Name":{"Itemtype":"Disposable","State":"Physical"},"Count":1e12},)"
                        R"({"Name":5,"Count":"many"},3]})"),
         {{ItemName(D::Physical), 999}, {ItemName(P::Technique), 1}},
         true},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so the warning check sees only what this load logged.
        eng::Log::clear();
        WriteItemFile(c.content);
        const ItemData data(ItemManager::JsonDataPath);
        EXPECT_EQ(data.ItemList, c.expected) << c.content;
        EXPECT_EQ(eng::Log::contains("Food/Physical", eng::LogLevel::Warning), c.unknownItem) << c.content;
    }
}

TEST_F(ItemManagerTest, ReturnsAreLimitedToTheHalfDayOfPurchase) {
    UseCharacterFixtures();
    auto& items = *AttachToGame<ItemManager>();
    const ItemName medicine(D::Physical);
    // Each pair is a value followed by its position. The two dates differ only in the first value,
    // the half of the day: 0 for morning, 1 for afternoon.
    const DayDate morning = {{0, 0}, {1, 1}, {0, 2}, {0, 3}, {0, 4}};
    const DayDate afternoon = {{1, 0}, {1, 1}, {0, 2}, {0, 3}, {0, 4}};

    items.AddItem(medicine); // already held
    items.ResetItemPurchaseDict(morning);
    items.AddItem(medicine);
    items.ItemPurchase(medicine);
    // Use takes units that were not bought in this half-day first. Held goes from 2 to 1 while the
    // record stays 1; the next use takes held to 0 and the record must follow, since nothing is
    // left to return.
    items.UseItem(medicine); // count 2, bought 1: the bought one stays returnable
    EXPECT_EQ(items.GetPurchaseNum(medicine), 1);
    items.UseItem(medicine);
    EXPECT_EQ(items.GetPurchaseNum(medicine), 0);
    EXPECT_EQ(items.ItemData.GetItemNum(medicine), 0);

    items.AddItem(medicine);
    items.ItemPurchase(medicine);
    items.ResetItemPurchaseDict(morning); // same half-day: kept
    EXPECT_EQ(items.GetPurchaseNum(medicine), 1);
    // Another half-day wipes the record and stores the new date, whereas the same date above left
    // it alone.
    items.ResetItemPurchaseDict(afternoon);
    EXPECT_EQ(items.GetPurchaseNum(medicine), 0);
    EXPECT_EQ(items.lastPurchaseDay, afternoon);

    items.ItemPurchase(medicine);
    // One purchase is cancelled twice: the second call finds nothing and the count stays at 0
    // instead of going negative.
    items.ItemCoolingOff(medicine);
    items.ItemCoolingOff(medicine);
    EXPECT_EQ(items.GetPurchaseNum(medicine), 0);
}

TEST_F(ItemManagerTest, CatalogueLookupComparesBothStrings) {
    UseCharacterFixtures();
    auto& items = *AttachToGame<ItemManager>();
    // Technique exists both as a disposable and as a lasting book, so a lookup by state alone
    // would confuse 8000 with 250000.
    EXPECT_EQ(items.GetPrice(ItemName(D::Technique)), 8000);
    EXPECT_EQ(items.GetPrice(ItemName(P::Technique)), 250000);
    EXPECT_EQ(items.GetValue(ItemName(D::Physical)), 30);
    EXPECT_EQ(items.GetText(ItemName(D::Technique)), "技術の本");
    // Mental has no record in this catalogue, which gives -1 for numbers, an empty text and a null
    // record. The inventory does not need a record, as other tests add Mental without one.
    EXPECT_EQ(items.GetPrice(ItemName(D::Mental)), -1);
    EXPECT_EQ(items.GetValue(ItemName(D::Mental)), -1);
    EXPECT_EQ(items.GetText(ItemName(D::Mental)), "");
    EXPECT_EQ(items.GetItemBase(ItemName(D::Mental)), nullptr);
}

TEST_F(ItemManagerTest, TheGamesCatalogueParses) {
    if (!eng::Assets::locate(ItemManager::ItemBasePath)) GTEST_SKIP() << "the catalogue is not written yet";
    // Attached without the character fixtures, so the game's own catalogue is read.
    auto& items = *AttachToGame<ItemManager>();
    EXPECT_FALSE(items.ItemBase.JsonData.empty());
    for (const auto& record : items.ItemBase.JsonData) {
        EXPECT_TRUE(ItemData::GetItemName(record.Name).has_value())
            << record.Name.Itemtype << "/" << record.Name.State;
        // Only what can be bought needs a positive price; items that are not for sale may carry
        // any.
        if (!ItemData::IsNotForSale(record.Name)) {
            EXPECT_GT(record.Price, 0) << record.Name.State;
        }
    }
}

TEST_F(ItemManagerTest, DisplayNames) {
    EXPECT_EQ(ItemData::GetItemName(ItemName(D::Physical)), "ツカレイエール");
    EXPECT_EQ(ItemData::GetItemName(ItemName(D::NotForSale_IkawaBook)), "I河さんのオススメ本");
    EXPECT_EQ(ItemData::GetItemName(ItemName(P::Dissatisfaction)), "友好関係の良い伸ばし方極意");
    // Both words are valid by themselves, but no lasting book has the state Physical, so the pair
    // has no name.
    EXPECT_EQ(ItemData::GetItemName(ItemName("Persistence", "Physical")), std::nullopt);
    EXPECT_EQ(ItemData::GetItemName(ItemName("Other", "Physical")), std::nullopt);
    EXPECT_TRUE(ItemData::IsNotForSale(ItemName(D::NotForSale_AdaEndorset)));
    EXPECT_FALSE(ItemData::IsNotForSale(ItemName(P::Sales)));
}

TEST_F(ItemManagerTest, LastingBookFlagsUseTheirKeys) {
    const ItemName friendship(P::Dissatisfaction);
    EXPECT_FALSE(ItemManager::GetPurchasedPersistenceItemFlg(friendship));
    ItemManager::PurchasePersistenceItem(friendship, true);
    // The purchase key is the word Persistence followed by the state.
    EXPECT_EQ(eng::Prefs::getInt("PersistenceDissatisfaction"), 1);
    EXPECT_TRUE(ItemManager::GetPurchasedPersistenceItemFlg(friendship));
    ItemManager::PurchasePersistenceItem(friendship, false);
    // The default of 7 tells a stored 0 from a missing key: clearing the flag writes 0 and does
    // not delete it.
    EXPECT_EQ(eng::Prefs::getInt("PersistenceDissatisfaction", 7), 0);

    EXPECT_FALSE(ItemManager::GetUsePersistenceItem(P::Technique));
    // The reading flag uses the bare state as its key, so buying a book and having read it are
    // kept apart.
    ItemManager::SetUserPersistenceItem(P::Technique);
    EXPECT_EQ(eng::Prefs::getInt("Technique"), 1);
    // The same key gives the player's level bonus.
    EXPECT_EQ(CharacterStatus(CharacterData{}, true).LevelOf(AbilityNumber::Technique), 3);
}

TEST_F(ItemManagerTest, SaveSlotItemsGoToTheFileOnly) {
    UseCharacterFixtures();
    auto& items = *AttachToGame<ItemManager>();
    items.AddItem(ItemName(D::Mental));

    // A slot without items leaves the disk alone. The missing file also shows that AddItem by
    // itself saves nothing.
    ItemManager::LoadItem(nullptr);
    EXPECT_FALSE(eng::files::exists(DataFile(ItemManager::JsonDataPath)));

    ItemDataJson saved;
    // Listed book first on purpose, so the two ways of loading below can be told apart by their
    // order.
    saved.JsonData = {{ItemName(P::Leadership), 1}, {ItemName(D::Sales), 3}};
    ItemManager::LoadItem(&saved);
    // The static LoadItem writes the slot's items to the file and leaves the running manager as it
    // was: Mental is still held and Sales has not arrived.
    EXPECT_EQ(items.ItemData.GetItemNum(ItemName(D::Mental)), 1);
    EXPECT_EQ(items.ItemData.GetItemNum(ItemName(D::Sales)), 0);
    // Reading the file back sorts it, so the disposable moves in front of the lasting book.
    const ItemData stored(ItemManager::JsonDataPath);
    EXPECT_EQ(Order(stored), (std::vector<ItemName>{ItemName(D::Sales), ItemName(P::Leadership)}));

    ItemData live;
    live.LoadItem(saved); // the slot's own order is kept
    EXPECT_EQ(Order(live), (std::vector<ItemName>{ItemName(P::Leadership), ItemName(D::Sales)}));
}

} // namespace
