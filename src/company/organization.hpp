#pragma once
// The rules of the company's tree: which roles a member may hold, who may be its boss, how a
// change of role and boss is made consistent, the chart's order, and the repair of a roster
// file whose relations break the tree. A member's boss is a member of strictly higher role, or
// "non".
#include "characters/character_status.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace Organization {

inline constexpr const char* NoBoss = "non";

// The role texts a member of that Charisma level may hold, highest first.
std::vector<std::string> RoleChoices(int charismaLevel);
// The boss options of `member`: its current boss first, then "non" unless that is the current
// boss, then every character of higher role (highest first, ties in roster order) whose reports
// stay within ⌊Leadership level / 3⌋ + 1.
std::vector<std::string> BossChoices(const CharacterStatus& member,
                                     const std::vector<CharacterStatus>& roster);
// Sets the member's role (a role text) and boss, dropping a boss that is not above it and
// releasing the reports that are not below it any more. False when the name is unknown.
bool Apply(std::vector<CharacterStatus>& roster, std::string_view name, std::string_view roleText,
           std::string_view boss);

// One line of the organisation chart.
struct ChartRow {
    std::string name;
    int depth = 0;
    bool hasChildren = false;
};
// Members in pre-order: roots from the highest role down (among equal roles the later roster
// character first), each followed by its reports in the same order. Every member appears once.
std::vector<ChartRow> ChartOrder(const std::vector<CharacterStatus>& roster);
// The entry text of a chart row: indent + name, plus ":" + role text above Employee.
std::string ChartText(const CharacterStatus& member, int depth);

// Gives "non" to every boss relation that breaks the tree (a boss who is not a member, oneself,
// a boss not above, and so every loop) and to bosses of non-members, with a warning each.
// Returns the number of repairs.
int RepairBosses(std::vector<CharacterStatus>& roster);

} // namespace Organization
