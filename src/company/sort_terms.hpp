#pragma once
// The search panel's rules as data: the range fields' repair, the role captions, and the
// combined condition a character must meet to stay in a list.
#include "characters/character_status.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace SortTerms {

inline constexpr const char* CharaHaveARole = "役職持ち";
inline constexpr const char* RoleEmployee = "社員";
inline constexpr const char* RoleLeader = "リーダー";
inline constexpr const char* RoleManager = "マネージャー";
inline constexpr const char* RoleDivision = "事業部長";
inline constexpr const char* Empty = "-";
inline constexpr const char* All = "ALL";
inline constexpr const char* NoWork = "仕事なし";
inline constexpr const char* NoBoss = "上司なし";

// The five abilities with range fields, in field order.
inline constexpr std::array<AbilityNumber, 5> RangeAbilities{
    AbilityNumber::Technique, AbilityNumber::Charisma, AbilityNumber::Sales, AbilityNumber::Leadership,
    AbilityNumber::Favorite};

// An integer as a text field holds it (sign and surrounding blanks allowed), or nothing.
std::optional<int> ParseInt(std::string_view text);
// The end of editing a pair: low and high within 1..15, low at most high.
std::pair<int, int> EndEditRange(std::string_view low, std::string_view high);
// The range a pair filters by, or nothing when both fields are empty; not raised to 1.
std::optional<std::pair<int, int>> FilterRange(std::string_view low, std::string_view high);
// Whether a role passes the role caption.
bool GetRoleLimit(std::string_view caption, int role);

struct Terms {
    std::array<std::pair<std::string, std::string>, 5> ranges; // low and high texts
    std::string name;
    std::string personal = All;
    std::string role = Empty;
    std::string work = Empty;
    std::string boss = Empty;
    std::string playerBossName; // never listed

    bool Matches(const CharacterStatus& c) const;
};

} // namespace SortTerms
