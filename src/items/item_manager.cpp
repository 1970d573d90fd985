/*
 * Ties the inventory, the catalogue and the purchase record together for the rest of the game
 * through Instance. On awake it loads the inventory file and the catalogue asset; UseItem then
 * adjusts the purchase record, takes the item and writes the file. AddItem and SubItem change
 * memory only, so their callers must call SaveItem. The flags of lasting books live in the
 * settings store instead.
 */
#include "items/item_manager.hpp"

#include "engine/base/log.hpp"
#include "engine/core/statics.hpp"
#include "engine/io/assets.hpp"
#include "engine/io/prefs.hpp"
#include "persistence/json_util.hpp"

ItemManager* ItemManager::Instance = nullptr;

namespace {
eng::OnReset reset{[] { ItemManager::Instance = nullptr; }};
} // namespace

ItemManager::~ItemManager() {
    onDestroy();
}

void ItemManager::awake() {
    Instance = this;
    ItemData = ::ItemData(JsonDataPath);
    ItemBase = {};
    if (const auto text = eng::Assets::loadText(ItemBasePath)) {
        // If the asset is missing or does not parse, the catalogue stays empty, and GetPrice and
        // GetValue answer -1.
        if (auto table = JsonUtil::JsonClassData<ItemBaseJson>(*text)) ItemBase = std::move(*table);
    } else {
        eng::Log::warning(std::string("アイテムの一覧がありません: ") + ItemBasePath);
    }
    ItemPurchaseDict.clear();
    lastPurchaseDay = DayDate(DayData::DayDataStateNum);
}

void ItemManager::onDestroy() {
    // When a newer manager has already registered itself, destroying an older one must not clear
    // its pointer.
    if (Instance == this) Instance = nullptr;
}

bool ItemManager::SaveItem() const {
    return JsonUtil::CreateJsonFileEncrypt(ItemData.ToJson(), JsonDataPath);
}

void ItemManager::UseItem(const ItemName& item) {
    // This must come before SubItem, because it compares the purchase record with the count held
    // before the use.
    UseItemPurchase(item);
    SubItem(item);
    SaveItem();
}

void ItemManager::UseItemPurchase(const ItemName& item) {
    auto it = ItemPurchaseDict.find(item);
    // Older stock is used up first. With 3 held and 2 bought now, a use leaves the record at 2;
    // the next finds 2 held and 2 bought, so the record falls to 1.
    if (it == ItemPurchaseDict.end() || ItemData.GetItemNum(item) != it->second) return;
    if (--it->second <= 0) ItemPurchaseDict.erase(it);
}

void ItemManager::ResetItemPurchaseDict(const DayDate& now) {
    // Any difference, the time of day included, starts a new purchase record.
    if (now == lastPurchaseDay) return;
    ItemPurchaseDict.clear();
    lastPurchaseDay = now;
}

void ItemManager::ItemPurchase(const ItemName& item) {
    ++ItemPurchaseDict[item];
}

// Only the purchase record changes; the caller has to take the item from the inventory.
void ItemManager::ItemCoolingOff(const ItemName& item) {
    auto it = ItemPurchaseDict.find(item);
    if (it == ItemPurchaseDict.end()) return;
    if (--it->second <= 0) ItemPurchaseDict.erase(it);
}

int ItemManager::GetPurchaseNum(const ItemName& item) const {
    auto it = ItemPurchaseDict.find(item);
    return it == ItemPurchaseDict.end() ? 0 : it->second;
}

bool ItemManager::GetPurchasedPersistenceItemFlg(const ItemName& item) {
    return eng::Prefs::getInt(item.PurchaseKey(), 0) == 1;
}

void ItemManager::PurchasePersistenceItem(const ItemName& item, bool flag) {
    eng::Prefs::setInt(item.PurchaseKey(), flag ? 1 : 0);
}

// The key is the bare state name ("Sales"), while a purchase uses "PersistenceSales", so the two
// flags never share a key.
bool ItemManager::GetUsePersistenceItem(ItemName::PERSISTENCE_STATE state) {
    return eng::Prefs::getInt(ItemName::StateName(state), 0) == 1;
}

void ItemManager::SetUserPersistenceItem(ItemName::PERSISTENCE_STATE state) {
    eng::Prefs::setInt(ItemName::StateName(state), 1);
}

// The first matching entry wins, and the pointer is valid only until the catalogue is loaded
// again.
const ::ItemBase* ItemManager::GetItemBase(const ItemName& item) const {
    for (const auto& record : ItemBase.JsonData)
        if (record.Name == item) return &record;
    return nullptr;
}

int ItemManager::GetPrice(const ItemName& item) const {
    const auto* record = GetItemBase(item);
    // -1 tells an unknown item from one with a price of 0.
    return record ? record->Price : -1;
}

int ItemManager::GetValue(const ItemName& item) const {
    const auto* record = GetItemBase(item);
    return record ? record->Value : -1;
}

std::string ItemManager::GetText(const ItemName& item) const {
    const auto* record = GetItemBase(item);
    return record ? record->Text : std::string();
}

void ItemManager::LoadItem(const ItemDataJson* saved) {
    if (!saved) return;
    // The detour through ItemData merges duplicates, caps counts and drops unknown names before
    // writing.
    JsonUtil::CreateJsonFileEncrypt(::ItemData(*saved).ToJson(), JsonDataPath);
}

eng::Json ItemManager::Snapshot() const {
    eng::Json j = ItemData.ToJson();
    eng::Json purchases = eng::Json::array();
    for (const auto& [name, count] : ItemPurchaseDict)
        purchases.push_back(ItemDataBase{name, count});
    j["ItemPurchaseDict"] = std::move(purchases);
    return j;
}
