#pragma once
// A person as the game uses it: the stored record plus the levels derived from its points,
// and every computation the record performs on itself.
#include "characters/character_data.hpp"
#include "engine/base/json.hpp"

#include <array>
#include <functional>
#include <string>
#include <string_view>

class CharacterStatus {
public:
    static constexpr int defaultPay = 150000;
    static constexpr int professionalPay = 4000;
    static constexpr int gains = 3000;
    static constexpr int maxLevel = 15;
    static constexpr int RequiredValue = 12;
    static constexpr int AbilityLimit = CharacterData::AbilityMax;
    static constexpr int BonusLevel = 2;
    static constexpr int MoneyFloor = -2'000'000;

    std::array<int, AbilityCount> Level{};
    // The stored record ("my data"); "Mydata" is its key in the save slots and keeps its spelling.
    CharacterData Mydata;

    // A fresh default record, levels without bonus.
    CharacterStatus();
    // Wraps `data`; with isPlayer the item bonuses of the settings store apply.
    explicit CharacterStatus(CharacterData data, bool isPlayer = false);

    // Level for points: 0 → 1, 1 → 2, 3 → 3 … 165 → 15 (no bonus).
    static int LevelForPoints(int points);
    // Whether the settings store holds a non-zero integer under the ability's name.
    static bool StoredBonus(AbilityNumber number);

    void CheckLevel(AbilityNumber number, bool bonus);
    // CheckLevel for all seven, bonus from the settings store when isPlayer.
    void SetLevel(bool isPlayer);
    // Adds points (clamped 0..165) and recomputes that level. A positive Favorite change gets
    // an extra ⌊player's Charisma level / 5⌋.
    void UpdateAbility(AbilityNumber number, int updateValue, bool bonus);
    void UpdateState(int physic, int mental);
    // Money = clamp(Money + pay, −2,000,000, 99,999,000); a negative result moves into Debt.
    void WalletUpdate(int pay);

    int GetCharacterPay() const;
    // 3000 × the price of the partner in BusinessName; 0 when that partner is not open.
    int TakeCharacterPay() const;
    // The price of a partner business by name, −1 when it is not open; set by the dispatch
    // manager, which sits above this folder. Empty: no partner is open. Cleared with the
    // class-wide state.
    static std::function<int(std::string_view business)> BusinessPrice;
    int GetApprovalFavorite() const;
    bool ApprovalJoinCompany() const;
    // Compact JSON of Mydata alone.
    std::string GetCharacterJson() const;

    int AbilityPoints(AbilityNumber number) const { return Mydata.Ability[ToIndex(number)]; }
    int LevelOf(AbilityNumber number) const { return Level[ToIndex(number)]; }

    static std::string GetRoleToString(int role);
    static std::string GetRoleToUIText(int role);
    static int GetRole(std::string_view text);
};

// {"Level":[7],"Mydata":{…}} (the form inside a save slot).
void to_json(eng::Json& j, const CharacterStatus& status);
// Levels are taken as stored (seven, each 0..17); the record is read tolerantly.
void from_json(const eng::Json& j, CharacterStatus& status);
