#pragma once
// Returning at the shop: what was bought in this half-day, for its full price back.
#include "item_screens/item_scroll_base.hpp"

class CoolingOffItem : public ItemScrollBase {
public:
    static constexpr const char* PossessionItemNumFormat = "\n\n購入数：{0}個";
    static constexpr const char* ReturnedText = "を返品した！";

    std::function<std::string()> GetPossessionItenNum(const ItemName& item) override;
    std::vector<Entry> CreateItem(const eng::Json& buttonTemplate, eng::Object& container) override;

    // How many units of `item` can be returned now: bought in this half-day, still held, and
    // a catalogue item on sale (a gift never is).
    static int Returnable(const ItemName& item);

private:
    void Return(const ItemName& item, eng::Object* button);
};
