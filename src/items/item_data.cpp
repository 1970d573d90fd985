/*
 * Keeps the inventory as a list of item and count pairs and converts it to and from its stored
 * records. Records and additions enter through Put, which merges duplicates and caps counts, while
 * Reorder discards unknown names and restores the order. Lookups are linear searches by full name
 * equality. Nothing here writes a file, so a change lasts only if the owner stores the result of
 * ToJson.
 */
#include "items/item_data.hpp"

#include "engine/base/log.hpp"
#include "persistence/damaged_files.hpp"
#include "persistence/json_read.hpp"
#include "persistence/json_util.hpp"

#include <algorithm>

void to_json(eng::Json& j, const ItemDataBase& item) {
    j = eng::Json::object();
    j["Name"] = item.Name;
    j["Count"] = item.Count;
}

void from_json(const eng::Json& j, ItemDataBase& item) {
    if (!j.is_object()) throw std::invalid_argument("expected a JSON object for ItemDataBase");
    ItemDataBase r;
    if (const eng::Json* name = JsonRead::Member(j, "Name"); name && name->is_object())
        r.Name = name->get<ItemName>();
    r.Count = JsonRead::Int(j, "Count", 0);
    item = std::move(r);
}

void to_json(eng::Json& j, const ItemDataJson& data) {
    j = eng::Json::object();
    j["JsonData"] = data.JsonData;
}

void from_json(const eng::Json& j, ItemDataJson& data) {
    if (!j.is_object()) throw std::invalid_argument("expected a JSON object for ItemDataJson");
    data.JsonData = JsonRead::List<ItemDataBase>(j, "JsonData", "item_data.json");
}

ItemData::ItemData(std::string_view path) {
    // Without a stored table the list stays empty, and Reorder then has nothing to do.
    if (auto stored = DamagedFiles::Load<ItemDataJson>(path, DamagedFiles::ItemsPart)) {
        for (const auto& record : stored->JsonData)
            Put(record.Name, record.Count);
    }
    Reorder();
}

ItemData::ItemData(const ItemDataJson& data) {
    for (const auto& record : data.JsonData)
        Put(record.Name, record.Count);
    Reorder();
}

void ItemData::Put(const ItemName& item, long long count) {
    // A stored count below 1 is no item; the same item twice is one entry; nobody holds more
    // than the shop lets one carry.
    if (count < 1) return;
    auto it = std::find_if(ItemList.begin(), ItemList.end(), [&](const auto& e) { return e.first == item; });
    if (it == ItemList.end()) {
        ItemList.emplace_back(item, static_cast<int>(std::min<long long>(count, MaxCount)));
    } else {
        // The sum is taken in long long, so a huge stored count cannot overflow before the cap:
        // 998 held plus 5 gives 1003, kept as 999.
        it->second = static_cast<int>(std::min<long long>(it->second + count, MaxCount));
    }
}

void ItemData::Reorder() {
    // Unknown names must go before the sort, because its comparison dereferences StateValue
    // without a check.
    std::erase_if(ItemList, [](const auto& e) {
        if (e.first.StateValue()) return false;
        eng::Log::warning("不明なアイテムを捨てました: " + e.first.Itemtype + "/" + e.first.State);
        return true;
    });
    // Type decides first, so the disposable "Sales" (state 4) comes before the lasting "Technique"
    // (state 0).
    std::stable_sort(ItemList.begin(), ItemList.end(), [](const auto& a, const auto& b) {
        const int ta = a.first.IsDisposable() ? 0 : 1;
        const int tb = b.first.IsDisposable() ? 0 : 1;
        if (ta != tb) return ta < tb;
        return *a.first.StateValue() < *b.first.StateValue();
    });
}

// At 999 held the count stays 999, and an item with an unknown name is dropped again by Reorder.
void ItemData::AddItem(const ItemName& item) {
    Put(item, 1);
    Reorder();
}

void ItemData::SubItem(const ItemName& item) {
    auto it = std::find_if(ItemList.begin(), ItemList.end(), [&](const auto& e) { return e.first == item; });
    if (it == ItemList.end()) return;
    // The entry is erased at zero, which keeps every listed count at 1 or more; removing an item
    // that is not held does nothing.
    if (--it->second <= 0) ItemList.erase(it);
}

int ItemData::GetItemNum(const ItemName& item) const {
    auto it = std::find_if(ItemList.begin(), ItemList.end(), [&](const auto& e) { return e.first == item; });
    return it == ItemList.end() ? 0 : it->second;
}

std::optional<std::string> ItemData::GetItemName(const ItemName& item) {
    const auto value = item.StateValue();
    if (!value) return std::nullopt;
    // The state value doubles as the index, so both display name arrays must follow the order of
    // the state enumerations.
    const auto i = static_cast<std::size_t>(*value);
    return item.IsDisposable() ? DisposableItemName[i] : PersistenceItemName[i];
}

std::optional<std::vector<ItemDataBase>> ItemData::GetItemDataArray() const {
    if (ItemList.empty()) return std::nullopt;
    return ToJson().JsonData;
}

ItemDataJson ItemData::ToJson() const {
    ItemDataJson out;
    out.JsonData.reserve(ItemList.size());
    for (const auto& [name, count] : ItemList)
        out.JsonData.push_back({name, count});
    return out;
}

// Put still merges and caps here, but the sorting waits for the next AddItem.
void ItemData::LoadItem(const ItemDataJson& saved) {
    ItemList.clear();
    for (const auto& record : saved.JsonData)
        Put(record.Name, record.Count);
}

// A substring test, so "NotForSale_IkawaBook" matches through its prefix; new story gifts need
// that text in their state name.
bool ItemData::IsNotForSale(const ItemName& item) {
    return item.State.find(NotForSale) != std::string::npos;
}
