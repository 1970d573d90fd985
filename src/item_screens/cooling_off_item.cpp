#include "item_screens/cooling_off_item.hpp"

#include "characters/player_manager.hpp"
#include "engine/core/object.hpp"
#include "items/item_manager.hpp"

#include <algorithm>

int CoolingOffItem::Returnable(const ItemName& item) {
    const ItemManager* m = Items();
    if (!m || ItemData::IsNotForSale(item) || m->GetPrice(item) < 0) return 0;
    // The record never says more than is held; should it ever, only what is held goes back.
    return std::min(m->GetPurchaseNum(item), m->ItemData.GetItemNum(item));
}

std::function<std::string()> CoolingOffItem::GetPossessionItenNum(const ItemName& item) {
    return [item] {
        const ItemManager* m = Items();
        return Format(PossessionItemNumFormat, m ? m->GetPurchaseNum(item) : 0);
    };
}

std::vector<ItemScrollBase::Entry> CoolingOffItem::CreateItem(const eng::Json& buttonTemplate,
                                                              eng::Object& container) {
    std::vector<Entry> entries;
    const ItemManager* m = Items();
    if (!m) return entries;
    for (const auto& [item, count] : m->ItemPurchaseDict) {
        if (Returnable(item) <= 0) continue;
        eng::Object* button =
            CreateButton(buttonTemplate, container, ItemData::GetItemName(item).value_or(""),
                         PriceText(m->GetPrice(item)));
        if (!button) break;
        // Captured by copy under its own name: clang 14 cannot capture a structured binding.
        entries.push_back({item, button, m->GetText(item),
                           [this, item = item, button] { Return(item, button); },
                           GetPossessionItenNum(item)});
    }
    return entries;
}

void CoolingOffItem::Return(const ItemName& item, eng::Object* button) {
    ItemManager* m = Items();
    if (!m || Returnable(item) <= 0 || !TakePress()) return;
    m->SubItem(item);
    m->SaveItem();
    m->ItemCoolingOff(item);
    PlayerManager::GetInstance()->WalletUpdate(m->GetPrice(item));
    // A record that claimed more than was held ends with what was held.
    const bool last = Returnable(item) == 0;
    while (last && m->GetPurchaseNum(item) > 0)
        m->ItemCoolingOff(item);
    // This puts a lasting book back on sale.
    if (last) ItemManager::PurchasePersistenceItem(item, false);
    Traded(item, button, last, ReturnedText, [this] {
        if (Items() && Items()->ItemPurchaseDict.empty() && finishAction) finishAction();
    });
    if (last) ClearInfomation();
}
