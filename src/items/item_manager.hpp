#pragma once
// The inventory, the catalogue, the purchase record of the current half-day and the flags of
// the lasting books. One instance lives on the game screen's object (class-wide Instance).
#include "calendar/day_data.hpp"
#include "engine/base/json.hpp"
#include "engine/core/component.hpp"
#include "items/item_base.hpp"
#include "items/item_data.hpp"
#include "items/item_name.hpp"

#include <map>
#include <optional>
#include <string>

class ItemManager : public eng::Component {
public:
    static constexpr const char* JsonDataPath = "/data/item/item_data.json";
    static constexpr const char* ItemBasePath = "Data/item_base";

    static ItemManager* Instance;

    ::ItemData ItemData;
    ::ItemBaseJson ItemBase;
    // Item → number bought in the current half-day and not used up or returned (memory only).
    std::map<ItemName, int> ItemPurchaseDict;
    DayDate lastPurchaseDay = DayDate(DayData::DayDataStateNum);

    ItemManager() = default;
    ~ItemManager() override;

    // Creation: registers Instance, reads the inventory file and the catalogue, starts an
    // empty purchase record.
    void awake() override;
    // Destruction: clears Instance when it is this one.
    void onDestroy() override;

    void AddItem(const ItemName& item) { ItemData.AddItem(item); }
    void SubItem(const ItemName& item) { ItemData.SubItem(item); }
    std::optional<std::string> GetItemName(const ItemName& item) const {
        return ::ItemData::GetItemName(item);
    }
    bool SaveItem() const;
    void UseItem(const ItemName& item);
    void UseItemPurchase(const ItemName& item);
    // Empties the purchase record when `now` differs from lastPurchaseDay in any slot.
    void ResetItemPurchaseDict(const DayDate& now);
    void ItemPurchase(const ItemName& item);
    // A return ("cooling-off"): one purchase of today fewer.
    void ItemCoolingOff(const ItemName& item);
    int GetPurchaseNum(const ItemName& item) const;

    static bool GetPurchasedPersistenceItemFlg(const ItemName& item);
    static void PurchasePersistenceItem(const ItemName& item, bool flag);
    static bool GetUsePersistenceItem(ItemName::PERSISTENCE_STATE state);
    static void SetUserPersistenceItem(ItemName::PERSISTENCE_STATE state);

    const ::ItemBase* GetItemBase(const ItemName& item) const;
    int GetPrice(const ItemName& item) const;
    int GetValue(const ItemName& item) const;
    std::string GetText(const ItemName& item) const;

    // A save slot being restored: writes its items (order re-established) to the item file;
    // nothing without save data. The live inventory is not changed.
    static void LoadItem(const ItemDataJson* saved);

    // {"JsonData":[…] (the inventory as stored), "ItemPurchaseDict":[{"Name":…,"Count":…}]}
    eng::Json Snapshot() const;
};
