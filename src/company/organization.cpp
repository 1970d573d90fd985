/*
 * Offers the roles and bosses a member may take, applies a change, repairs a roster and flattens
 * the tree into chart rows. The tree exists only as boss names inside the roster, so relations are
 * resolved by searching names. Apply and RepairBosses both demand a boss of strictly higher role,
 * which also rules out loops, as roles must rise along a chain of bosses. ChartOrder does not rely
 * on that and marks the members it has visited.
 */
#include "company/organization.hpp"

#include "engine/base/log.hpp"

#include <algorithm>
#include <functional>

namespace Organization {
namespace {

// The pointer leads into the roster itself, so it holds only while the vector is not resized.
const CharacterStatus* find(const std::vector<CharacterStatus>& roster, std::string_view name) {
    for (const CharacterStatus& c : roster)
        if (c.Mydata.Name == name) return &c;
    return nullptr;
}

int reports(const std::vector<CharacterStatus>& roster, const std::string& name) {
    return int(std::count_if(roster.begin(), roster.end(),
                             [&](const CharacterStatus& c) { return c.Mydata.Boss == name; }));
}

// Indices of members matching `pick`, in ascending role (stable); the chart moves each one to
// the top after its reports, so it is read back to front.
std::vector<std::size_t> ascending(const std::vector<CharacterStatus>& roster,
                                   const std::function<bool(const CharacterStatus&)>& pick) {
    std::vector<std::size_t> out;
    // Role 0 marks a non-member, who is left out even when the boss name matches.
    for (std::size_t i = 0; i < roster.size(); ++i)
        if (roster[i].Mydata.Role != 0 && pick(roster[i])) out.push_back(i);
    std::stable_sort(out.begin(), out.end(), [&](std::size_t a, std::size_t b) {
        return roster[a].Mydata.Role < roster[b].Mydata.Role;
    });
    return out;
}

void preorder(const std::vector<CharacterStatus>& roster, std::size_t at, int depth, std::vector<bool>& seen,
              std::vector<ChartRow>& out) {
    // Marked before the reports are gathered, so someone who is their own boss is not charted
    // beneath themselves.
    seen[at] = true;
    const std::string& name = roster[at].Mydata.Name;
    std::vector<std::size_t> children =
        ascending(roster, [&](const CharacterStatus& c) { return c.Mydata.Boss == name; });
    // Members already charted are dropped before the row is written, so hasChildren speaks only of
    // rows still to come. In a loop of A and B, A is written with a child and B without.
    std::erase_if(children, [&](std::size_t i) { return seen[i]; });
    out.push_back({name, depth, !children.empty()});
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (!seen[*it]) preorder(roster, *it, depth + 1, seen, out);
}

} // namespace

// The limits are exclusive: level 12 offers all four roles, 9 to 11 three, 6 to 8 two, and 5 or
// less only role 1.
std::vector<std::string> RoleChoices(int charismaLevel) {
    std::vector<std::string> out;
    if (charismaLevel > 11) out.push_back(CharacterStatus::GetRoleToUIText(4));
    if (charismaLevel > 8) out.push_back(CharacterStatus::GetRoleToUIText(3));
    if (charismaLevel > 5) out.push_back(CharacterStatus::GetRoleToUIText(2));
    out.push_back(CharacterStatus::GetRoleToUIText(1));
    return out;
}

std::vector<std::string> BossChoices(const CharacterStatus& member,
                                     const std::vector<CharacterStatus>& roster) {
    const std::string& current = member.Mydata.Boss;
    std::vector<std::string> out{current};
    if (current != NoBoss) out.emplace_back(NoBoss);
    std::vector<const CharacterStatus*> higher;
    for (const CharacterStatus& c : roster)
        if (c.Mydata.Role > member.Mydata.Role && c.Mydata.Name != current) higher.push_back(&c);
    std::stable_sort(higher.begin(), higher.end(), [](const CharacterStatus* a, const CharacterStatus* b) {
        return a->Mydata.Role > b->Mydata.Role;
    });
    // Integer division: Leadership 7 gives 7 / 3 + 1 = 3, so a boss with three reports is still
    // offered and one with four is not. The current boss was put in front without this test.
    for (const CharacterStatus* b : higher)
        if (reports(roster, b->Mydata.Name) <= b->LevelOf(AbilityNumber::Leadership) / 3 + 1)
            out.push_back(b->Mydata.Name);
    return out;
}

bool Apply(std::vector<CharacterStatus>& roster, std::string_view name, std::string_view roleText,
           std::string_view boss) {
    auto it = std::find_if(roster.begin(), roster.end(),
                           [&](const CharacterStatus& c) { return c.Mydata.Name == name; });
    if (it == roster.end()) return false;
    CharacterData& m = it->Mydata;
    // The new role is stored first, because both checks below compare against it.
    m.Role = CharacterStatus::GetRole(roleText);
    m.Boss = std::string(boss);
    if (m.Boss != NoBoss) {
        const CharacterStatus* b = find(roster, m.Boss);
        // An equal role is refused too, which also covers a member named as their own boss.
        if (!b || m.Role >= b->Mydata.Role) m.Boss = NoBoss;
    }
    // After a drop from role 3 to 2, reports of role 2 are released while those of role 1 stay.
    // Released reports get no new boss.
    for (CharacterStatus& c : roster)
        if (c.Mydata.Boss == m.Name && c.Mydata.Role >= m.Role) c.Mydata.Boss = NoBoss;
    return true;
}

std::vector<ChartRow> ChartOrder(const std::vector<CharacterStatus>& roster) {
    std::vector<ChartRow> out;
    std::vector<bool> seen(roster.size(), false);
    // Roster order A (role 1), B (role 3), C (role 1) sorts to A, C, B; read from the back, the
    // chart starts B, C, A.
    const std::vector<std::size_t> roots =
        ascending(roster, [](const CharacterStatus& c) { return c.Mydata.Boss == NoBoss; });
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        if (!seen[*it]) preorder(roster, *it, 0, seen, out);
    // Members no root reaches (a loop in a damaged file) still get a line each.
    for (std::size_t i = 0; i < roster.size(); ++i)
        if (roster[i].Mydata.Role != 0 && !seen[i]) preorder(roster, i, 0, seen, out);
    return out;
}

std::string ChartText(const CharacterStatus& member, int depth) {
    std::string text(std::size_t(depth) * 2, ' ');
    text += member.Mydata.Name;
    if (member.Mydata.Role > 1) text += ":" + CharacterStatus::GetRoleToUIText(member.Mydata.Role);
    return text;
}

int RepairBosses(std::vector<CharacterStatus>& roster) {
    int repaired = 0;
    // One pass is enough: a repair changes only the Boss, while the checks on other members read
    // their names and roles.
    for (CharacterStatus& c : roster) {
        CharacterData& d = c.Mydata;
        if (d.Boss == NoBoss) continue;
        const CharacterStatus* b = find(roster, d.Boss);
        std::string why;
        // The first reason that holds is the one logged. The missing-boss test must come before
        // the last one, which reads the boss's role through the pointer.
        if (d.Role == 0)
            why = "is not a member";
        else if (d.Boss == d.Name)
            why = "is their own boss";
        else if (!b || b->Mydata.Role == 0)
            why = "reports to " + d.Boss + ", who is not a member";
        else if (b->Mydata.Role <= d.Role)
            why = "reports to " + d.Boss + ", who is not above them";
        if (why.empty()) continue;
        eng::Log::warning("社員データ: " + d.Name + " " + why + "; boss cleared");
        d.Boss = NoBoss;
        ++repaired;
    }
    return repaired;
}

} // namespace Organization
