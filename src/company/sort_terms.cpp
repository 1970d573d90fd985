/*
 * Repairs typed ranges and tests a character against the whole search form, using only texts and
 * data. ParseInt reads the numbers for both range functions, and Terms::Matches combines
 * FilterRange and GetRoleLimit with its own comparisons, returning false at the first condition
 * that fails.
 */
#include "company/sort_terms.hpp"

#include "characters/character_manager.hpp"

#include <algorithm>
#include <charconv>

namespace SortTerms {
namespace {
constexpr int MaxLevel = CharacterStatus::maxLevel;

// Tells a plainly written number from one that merely parses: "+7" and "07" both parse to 7 but
// differ from "7", so as upper bounds they count as MaxLevel.
bool exactDecimal(std::string_view text, int value) {
    return text == std::to_string(value);
}
} // namespace

std::optional<int> ParseInt(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    // std::from_chars accepts a minus sign but not a plus, so the plus is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Leftover characters, as in "7a", and values too large for an int count as no number.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::pair<int, int> EndEditRange(std::string_view low, std::string_view high) {
    int lo = ParseInt(low).value_or(1);
    const std::optional<int> parsed = ParseInt(high);
    int hi = parsed && exactDecimal(high, *parsed) ? std::clamp(*parsed, 1, MaxLevel) : MaxLevel;
    // The upper bound is settled first and is at least 1, which std::clamp needs for its limits to
    // be in order.
    lo = std::clamp(lo, 1, hi);
    return {lo, hi};
}

std::optional<std::pair<int, int>> FilterRange(std::string_view low, std::string_view high) {
    if (low.empty() && high.empty()) return std::nullopt;
    const std::optional<int> parsed = ParseInt(high);
    const int hi = parsed && exactDecimal(high, *parsed) ? std::min(*parsed, MaxLevel) : MaxLevel;
    // Only the top is limited here, so "0" and "0" stay 0 to 0, while "9" and "4" give 4 to 4.
    const int lo = std::min(ParseInt(low).value_or(1), hi);
    return std::pair{lo, hi};
}

bool GetRoleLimit(std::string_view caption, int role) {
    if (caption == CharaHaveARole) return role > 1;
    if (caption == RoleEmployee) return role == 1;
    if (caption == RoleLeader) return role == 2;
    if (caption == RoleManager) return role == 3;
    if (caption == RoleDivision) return role == 4;
    return role != 0;
}

bool Terms::Matches(const CharacterStatus& c) const {
    const CharacterData& d = c.Mydata;
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        const auto range = FilterRange(ranges[i].first, ranges[i].second);
        const int level = c.LevelOf(RangeAbilities[i]);
        if (range && (level < range->first || level > range->second)) return false;
    }
    if (!name.empty() && d.Name.find(name) == std::string::npos) return false;
    if (!playerBossName.empty() && d.Name.find(playerBossName) != std::string::npos) return false;
    if (personal != All) {
        const auto& names = CharacterManager::AbilityName;
        const auto at = std::find(names.begin(), names.end(), personal);
        // A caption not found among the ability names is compared as -1.
        if (d.Personal != (at == names.end() ? -1 : int(at - names.begin()))) return false;
    }
    if (!role.empty() && role != Empty && !GetRoleLimit(role, d.Role)) return false;
    // The no-work and no-boss captions stand for stored values: an empty BusinessName and the boss
    // name "non".
    if (!work.empty() && work != Empty && d.BusinessName != (work == NoWork ? "" : work)) return false;
    if (!boss.empty() && boss != Empty && d.Boss != (boss == NoBoss ? "non" : boss)) return false;
    return true;
}

} // namespace SortTerms
