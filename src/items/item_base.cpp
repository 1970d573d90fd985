/*
 * Converts catalogue entries and their table to and from JSON, refusing input that is not an
 * object and falling back to defaults for absent fields.
 */
#include "items/item_base.hpp"

#include "persistence/json_read.hpp"

void to_json(eng::Json& j, const ItemBase& item) {
    j = eng::Json::object();
    j["Name"] = item.Name;
    j["Price"] = item.Price;
    j["Value"] = item.Value;
    j["Text"] = item.Text;
}

void from_json(const eng::Json& j, ItemBase& item) {
    if (!j.is_object()) throw std::invalid_argument("expected a JSON object for ItemBase");
    // The fields gather in a fresh record that replaces the target last, so an exception halfway
    // leaves the caller's item as it was.
    ItemBase r;
    if (const eng::Json* name = JsonRead::Member(j, "Name"); name && name->is_object())
        r.Name = name->get<ItemName>();
    r.Price = JsonRead::Int(j, "Price", 0);
    r.Value = JsonRead::Int(j, "Value", 0);
    r.Text = JsonRead::Text(j, "Text", "");
    item = std::move(r);
}

void to_json(eng::Json& j, const ItemBaseJson& table) {
    j = eng::Json::object();
    j["JsonData"] = table.JsonData;
}

void from_json(const eng::Json& j, ItemBaseJson& table) {
    if (!j.is_object()) throw std::invalid_argument("expected a JSON object for ItemBaseJson");
    table.JsonData = JsonRead::List<ItemBase>(j, "JsonData", "Data/item_base");
}
