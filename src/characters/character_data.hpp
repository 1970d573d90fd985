#pragma once
// The stored record of every person (the player included) and the two enumerations that index
// and classify it.
#include "calendar/day_data.hpp"
#include "engine/base/json.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Index into `Ability` and `Level`. The names double as settings keys (item bonuses).
enum class AbilityNumber : int {
    Non = -1,
    Technique = 0,
    Charisma = 1,
    Sales = 2,
    Leadership = 3,
    Favorite = 4,
    MahjongPower = 5,
    LiquorPower = 6,
    StatusNumberNum = 7,
};

inline constexpr int AbilityCount = static_cast<int>(AbilityNumber::StatusNumberNum);

constexpr int ToIndex(AbilityNumber number) {
    return static_cast<int>(number);
}
constexpr bool IsAbilityIndex(int index) {
    return index >= 0 && index < AbilityCount;
}
// "Technique" … "LiquorPower"; "Non" and "StatusNumberNum" for the two markers.
const char* GetAbilityNumberName(AbilityNumber number);
// The ability of that name (0..6 only); `ignoreCase` compares ASCII letters without case.
std::optional<AbilityNumber> ParseAbilityNumber(std::string_view name, bool ignoreCase = false);

// `Role` of a non-player character. For the player the same field holds the standing
// (0 without a job, 1 salaried, 2 president).
enum class RoleState : int {
    Non = 0,
    Employee = 1,
    Leader = 2,
    Manager = 3,
    Division = 4,
    OfficialsNum = 5,
};

struct CharacterData {
    static constexpr int AbilityMax = 165;
    static constexpr int HealthMax = 100;
    static constexpr int MoneyMax = 99'999'000;
    static constexpr int DissatisfactionMax = 80;

    // The member names below are the JSON keys of the character and player files and of the
    // save slots: they keep their spelling.
    std::string Name;
    std::string Boss = "non"; // the organisation boss's name; "non" = none
    int Role = 0;
    int Physicalhelth = 0; // fatigue 0..100, higher is worse ("疲労")
    int Mentalhelth = 0;   // mental strain 0..100, higher is worse ("心労")
    // Others: dissatisfaction 0..80. The player: months in which the debt did not shrink.
    int Dissatisfaction = 0;
    int Personal = 0; // the emphasis ability, an AbilityNumber 0..3 ("性格:")
    std::array<int, AbilityCount> Ability{};
    int Money = 0;
    // A date or empty: when a member joined the company; for the player, when it was founded.
    DayDate Daydata;
    std::string BusinessName;
    // The player: collapse points. Others: the position the employee list last wrote.
    int Down = 0;
    int Debt = 0;

    // Brings every stored value into its range (abilities 0..165, fatigue and strain 0..100,
    // Personal 0..3, money 0..99,999,000, debt at or below 0, counters not negative, a role the
    // kind of person can hold, dissatisfaction 0..80 for others). Applied to every record read.
    void Normalise(bool isPlayer);

    bool operator==(const CharacterData&) const = default;
};

// Compact JSON in field order; reading keeps defaults for missing or mistyped members, takes
// the first seven abilities (missing ones 0) and normalises the record as a non-player one
// (the player's reader narrows it further).
void to_json(eng::Json& j, const CharacterData& data);
void from_json(const eng::Json& j, CharacterData& data);

// The top record of the non-player character file.
struct CharacterDataList {
    // Every non-player record; "Mylist" is the file's key and keeps its spelling.
    std::vector<CharacterData> Mylist;
};
void to_json(eng::Json& j, const CharacterDataList& list);
// A member that is not a list gives an empty list; elements that are not objects are skipped
// with a warning.
void from_json(const eng::Json& j, CharacterDataList& list);
