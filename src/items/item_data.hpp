#pragma once
// The player's inventory: a count per item, kept in a fixed order (disposable items by state,
// then lasting books by state), and its stored form.
#include "engine/base/json.hpp"
#include "items/item_name.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Not a database: one entry of the stored inventory, an item and how many are held.
struct ItemDataBase {
    ItemName Name;
    int Count = 0;
};
void to_json(eng::Json& j, const ItemDataBase& item);
void from_json(const eng::Json& j, ItemDataBase& item);

// The stored inventory ({"JsonData":[{"Name":{…},"Count":n}, …]}).
struct ItemDataJson {
    std::vector<ItemDataBase> JsonData;
};
void to_json(eng::Json& j, const ItemDataJson& data);
// Elements that are not objects are skipped with a warning.
void from_json(const eng::Json& j, ItemDataJson& data);

class ItemData {
public:
    static constexpr const char* NotForSale = "NotForSale";
    // The most of one item anyone holds (the shop's limit); larger stored counts are cut to it.
    static constexpr int MaxCount = 999;
    static constexpr std::array<const char*, 10> DisposableItemName{
        "ツカレイエール",      "タチナオレール",       "技術を学ぶ参考書", "魅力を学ぶ参考書",
        "営業を学ぶ参考書",    "統率を学ぶ参考書",     "麻雀を学ぶ参考書", "A田のお墨付き",
        "I河さんのオススメ本", "I知さんの気になった本"};
    static constexpr std::array<const char*, 6> PersistenceItemName{
        "技術の良い伸ばし方極意", "魅力の良い伸ばし方極意", "営業の良い伸ばし方極意",
        "統率の良い伸ばし方極意", "麻雀の良い伸ばし方極意", "友好関係の良い伸ばし方極意"};

    // Item → count (≥ 1), in inventory order.
    std::vector<std::pair<ItemName, int>> ItemList;

    ItemData() = default;
    // From the encrypted item file at the game path; a missing or unreadable file is empty.
    explicit ItemData(std::string_view path);
    // From stored records; the order is re-established.
    explicit ItemData(const ItemDataJson& data);

    void AddItem(const ItemName& item);
    void SubItem(const ItemName& item);
    int GetItemNum(const ItemName& item) const;
    static std::optional<std::string> GetItemName(const ItemName& item);
    // The stored records in inventory order; std::nullopt when the inventory is empty.
    std::optional<std::vector<ItemDataBase>> GetItemDataArray() const;
    // The stored form (an empty list when the inventory is empty).
    ItemDataJson ToJson() const;
    // Replaces the inventory by a save slot's records, keeping their stored order.
    void LoadItem(const ItemDataJson& saved);

    // Drops unknown types and states and sorts (stably) by type, then state value.
    void Reorder();
    // Whether an item is never offered for sale or return (its State contains "NotForSale").
    static bool IsNotForSale(const ItemName& item);

private:
    void Put(const ItemName& item, long long count);
};
