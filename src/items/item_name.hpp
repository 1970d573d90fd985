#pragma once
// The identity of an item: its type name and its state name. Two names denote the same item
// exactly when both strings are equal.
#include "engine/base/json.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <tuple>

struct ItemName {
    enum class ITEM_TYPE : int { Disposable = 0, Persistence = 1 };
    enum class DISPOSABLE_STATE : int {
        Physical = 0,
        Mental = 1,
        Technique = 2,
        Charisma = 3,
        Sales = 4,
        Leadership = 5,
        MahjongPower = 6,
        NotForSale_AdaEndorset = 7, // "A田のお墨付き" (endorsement), a story gift; stored by this name
        NotForSale_IkawaBook = 8,
        NotForSale_IchiBook = 9,
        DisposableStateNum = 10,
    };
    enum class PERSISTENCE_STATE : int {
        Technique = 0,
        Charisma = 1,
        Sales = 2,
        Leadership = 3,
        MahjongPower = 4,
        Dissatisfaction = 5,
        StateNum = 6,
    };

    // The names of ITEM_TYPE and of its state enumeration as text ("Disposable", "Physical"),
    // stored under these keys in the item file and the save slots.
    std::string Itemtype;
    std::string State;

    ItemName() = default;
    ItemName(std::string itemtype, std::string state)
        : Itemtype(std::move(itemtype)), State(std::move(state)) {}
    explicit ItemName(DISPOSABLE_STATE state);
    explicit ItemName(PERSISTENCE_STATE state);

    static const char* TypeName(ITEM_TYPE type);
    static const char* StateName(DISPOSABLE_STATE state);
    static const char* StateName(PERSISTENCE_STATE state);
    static std::optional<DISPOSABLE_STATE> ParseDisposable(std::string_view name);
    static std::optional<PERSISTENCE_STATE> ParsePersistence(std::string_view name);

    bool IsDisposable() const { return Itemtype == TypeName(ITEM_TYPE::Disposable); }
    bool IsPersistence() const { return Itemtype == TypeName(ITEM_TYPE::Persistence); }
    // The numeric value of State within its type's enumeration, or std::nullopt when the
    // type or the state is unknown.
    std::optional<int> StateValue() const;
    // The settings key of a lasting book's purchase: Itemtype + State ("PersistenceSales").
    std::string PurchaseKey() const { return Itemtype + State; }

    // Spelled out: the browser build's standard library has no <=> for strings yet.
    bool operator<(const ItemName& o) const {
        return std::tie(Itemtype, State) < std::tie(o.Itemtype, o.State);
    }
    bool operator==(const ItemName&) const = default;
};

// {"Itemtype":…,"State":…}; mistyped members read as empty text.
void to_json(eng::Json& j, const ItemName& name);
void from_json(const eng::Json& j, ItemName& name);
