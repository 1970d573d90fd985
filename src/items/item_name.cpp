/*
 * Translates between the state enumerations and the text names that identify items in stored data.
 * Two tables hold the names, and a name's position is its enumeration value, so both directions
 * share one source. Text that matches no entry yields std::nullopt, and a value outside the table
 * yields an empty name.
 */
#include "items/item_name.hpp"

#include "persistence/json_read.hpp"

#include <array>

namespace {

// The order must follow DISPOSABLE_STATE. The strings are also stored, so renaming one would make
// items saved under the old name unknown.
constexpr std::array<const char*, 10> kDisposable{"Physical",
                                                  "Mental",
                                                  "Technique",
                                                  "Charisma",
                                                  "Sales",
                                                  "Leadership",
                                                  "MahjongPower",
                                                  "NotForSale_AdaEndorset",
                                                  "NotForSale_IkawaBook",
                                                  "NotForSale_IchiBook"};
// Some names occur in both tables with different positions: "Sales" is 2 here and 4 among the
// disposables, so a state means nothing without its type.
constexpr std::array<const char*, 6> kPersistence{"Technique",  "Charisma",     "Sales",
                                                  "Leadership", "MahjongPower", "Dissatisfaction"};

template <class Names>
std::optional<int> indexOf(const Names& names, std::string_view name) {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (name == names[i]) return static_cast<int>(i);
    return std::nullopt;
}

} // namespace

ItemName::ItemName(DISPOSABLE_STATE state)
    : Itemtype(TypeName(ITEM_TYPE::Disposable)), State(StateName(state)) {}
ItemName::ItemName(PERSISTENCE_STATE state)
    : Itemtype(TypeName(ITEM_TYPE::Persistence)), State(StateName(state)) {}

const char* ItemName::TypeName(ITEM_TYPE type) {
    // Any value other than Disposable gives "Persistence".
    return type == ITEM_TYPE::Disposable ? "Disposable" : "Persistence";
}

const char* ItemName::StateName(DISPOSABLE_STATE state) {
    // A negative value turns into a huge index, so the single upper bound check covers both ends;
    // DisposableStateNum (10) gives "".
    const auto i = static_cast<std::size_t>(state);
    return i < kDisposable.size() ? kDisposable[i] : "";
}

const char* ItemName::StateName(PERSISTENCE_STATE state) {
    const auto i = static_cast<std::size_t>(state);
    return i < kPersistence.size() ? kPersistence[i] : "";
}

std::optional<ItemName::DISPOSABLE_STATE> ItemName::ParseDisposable(std::string_view name) {
    if (auto i = indexOf(kDisposable, name)) return static_cast<DISPOSABLE_STATE>(*i);
    return std::nullopt;
}

std::optional<ItemName::PERSISTENCE_STATE> ItemName::ParsePersistence(std::string_view name) {
    if (auto i = indexOf(kPersistence, name)) return static_cast<PERSISTENCE_STATE>(*i);
    return std::nullopt;
}

// "Persistence" with "Sales" gives 2, but "Persistence" with "Physical" gives std::nullopt, since
// only the table of the item's own type is searched.
std::optional<int> ItemName::StateValue() const {
    if (IsDisposable()) return indexOf(kDisposable, State);
    if (IsPersistence()) return indexOf(kPersistence, State);
    return std::nullopt;
}

void to_json(eng::Json& j, const ItemName& name) {
    j = eng::Json::object();
    j["Itemtype"] = name.Itemtype;
    j["State"] = name.State;
}

void from_json(const eng::Json& j, ItemName& name) {
    if (!j.is_object()) throw std::invalid_argument("expected a JSON object for ItemName");
    // The texts are taken unchecked; unknown ones show up later, when StateValue finds no match.
    name.Itemtype = JsonRead::Text(j, "Itemtype", "");
    name.State = JsonRead::Text(j, "State", "");
}
