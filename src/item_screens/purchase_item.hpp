#pragma once
// Buying at the shop: every catalogue item on sale, with its price and how many are held.
#include "item_screens/item_scroll_base.hpp"
#include "items/item_data.hpp"

struct ItemBase;

class PurchaseItem : public ItemScrollBase {
public:
    static constexpr const char* PossessionItemNumFormat = "\n\n所持数：{0}個";
    static constexpr int ItemMaxValue = ItemData::MaxCount;
    static constexpr const char* NoMoneyText = "お金が足りません！";
    static constexpr const char* FullText = "このアイテムは\nこれ以上持てません！";
    static constexpr const char* BoughtText = "を購入した！";

    std::function<std::string()> GetPossessionItenNum(const ItemName& item) override;
    std::vector<Entry> CreateItem(const eng::Json& buttonTemplate, eng::Object& container) override;

    // Whether the shop offers a catalogue item: not a gift, not a lasting book already owned,
    // and the friendship book only once the company is founded.
    static bool OnSale(const ItemBase& record, bool founded);

private:
    void Buy(const ItemName& item, eng::Object* button);
};
