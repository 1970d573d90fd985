/*
 * Lists the catalogue items the shop offers and carries out a purchase. CreateItem filters the
 * catalogue through OnSale and gives each button an action that calls Buy. Buy makes its checks
 * before it changes anything, then updates inventory and wallet and leaves the redraw and the
 * message to Traded.
 */
#include "item_screens/purchase_item.hpp"

#include "characters/player_manager.hpp"
#include "engine/core/object.hpp"
#include "events/main_story_manager.hpp"
#include "items/item_manager.hpp"

namespace {
// With no story manager alive, a newly made MainStoryData answers instead.
bool founded() {
    if (MainStoryManager::Instance) return MainStoryManager::Instance->IsEndStory(MainStoryData::Founding);
    return MainStoryData().IsEndStory(MainStoryData::Founding);
}
} // namespace

bool PurchaseItem::OnSale(const ItemBase& record, bool isFounded) {
    const ItemName& item = record.Name;
    if (!item.StateValue() || ItemData::IsNotForSale(item)) return false;
    // Asks the purchased flag, not the held count, so a count of 0 alone does not put a lasting
    // book back on sale.
    if (item.IsPersistence() && ItemManager::GetPurchasedPersistenceItemFlg(item)) return false;
    if (item == ItemName(ItemName::PERSISTENCE_STATE::Dissatisfaction) && !isFounded) return false;
    return true;
}

std::function<std::string()> PurchaseItem::GetPossessionItenNum(const ItemName& item) {
    // Captures the item and reads the count at each call, so the text follows purchases made while
    // the screen is open.
    return [item] {
        const ItemManager* m = Items();
        return Format(PossessionItemNumFormat, m ? m->ItemData.GetItemNum(item) : 0);
    };
}

std::vector<ItemScrollBase::Entry> PurchaseItem::CreateItem(const eng::Json& buttonTemplate,
                                                            eng::Object& container) {
    std::vector<Entry> entries;
    const ItemManager* m = Items();
    if (!m) return entries;
    const bool isFounded = founded();
    for (const ItemBase& record : m->ItemBase.JsonData) {
        if (!OnSale(record, isFounded)) continue;
        const ItemName item = record.Name;
        eng::Object* button = CreateButton(buttonTemplate, container,
                                           ItemData::GetItemName(item).value_or(""), PriceText(record.Price));
        if (!button) break;
        entries.push_back({item, button, record.Text, [this, item, button] { Buy(item, button); },
                           GetPossessionItenNum(item)});
    }
    return entries;
}

void PurchaseItem::Buy(const ItemName& item, eng::Object* button) {
    ItemManager* m = Items();
    if (!m || !TakePress()) return;
    PlayerManager* player = PlayerManager::GetInstance();
    const int price = m->GetPrice(item);
    if (price < 0) return; // only catalogue items are listed
    // Exactly enough money is accepted: 500 held against a price of 500 passes and leaves 0.
    if (player->Mystatus.Mydata.Money < price) {
        ShowDialog(NoMoneyText);
        return;
    }
    // Tests the count after the purchase: one below ItemMaxValue may still buy, ItemMaxValue
    // itself may not.
    if (m->ItemData.GetItemNum(item) + 1 > ItemMaxValue) {
        ShowDialog(FullText);
        return;
    }
    m->AddItem(item);
    m->SaveItem();
    m->ItemPurchase(item);
    // Has to come before Traded, which redraws the money.
    player->WalletUpdate(-price);
    const bool lasting = item.IsPersistence();
    if (lasting) ItemManager::PurchasePersistenceItem(item, true);
    // A lasting book is sold once: its button goes.
    Traded(item, button, lasting, BoughtText, [this] { ClearInfomation(); });
}
