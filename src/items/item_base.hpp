#pragma once
// The item catalogue: price, effect size and description of each item, read from the text
// asset "Data/item_base".
#include "engine/base/json.hpp"
#include "items/item_name.hpp"

#include <string>
#include <vector>

// One entry of the item catalogue "Data/item_base" (not a base class).
struct ItemBase {
    ItemName Name;
    int Price = 0;
    int Value = 0;
    std::string Text;
};
void to_json(eng::Json& j, const ItemBase& item);
void from_json(const eng::Json& j, ItemBase& item);

struct ItemBaseJson {
    std::vector<ItemBase> JsonData;
};
void to_json(eng::Json& j, const ItemBaseJson& table);
// Elements that are not objects are skipped with a warning.
void from_json(const eng::Json& j, ItemBaseJson& table);
