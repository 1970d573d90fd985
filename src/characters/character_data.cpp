/*
 * Converts character records to and from JSON and keeps their values within the game's limits.
 * Reading is lenient inside a record: fields fall back to defaults, the date is repaired, and
 * Normalise then limits the numbers, so one bad value does not cost the whole character. The
 * ability names and the ability array share the numbering of AbilityNumber.
 */
#include "characters/character_data.hpp"

#include "engine/base/log.hpp"
#include "persistence/json_read.hpp"

#include <algorithm>

namespace {

// The order has to follow AbilityNumber, since both lookups below use the position as the
// enumeration value.
constexpr std::array<const char*, AbilityCount> kAbilityNames{
    "Technique", "Charisma", "Sales", "Leadership", "Favorite", "MahjongPower", "LiquorPower"};

// Only A to Z are folded, independent of the locale; other bytes have to match exactly.
bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Unlike DayData's own reader, this one puts 0 in place of an unusable field instead of throwing.
// Anything but an array gives an empty date, which means no date.
DayDate readDate(const eng::Json& j) {
    DayDate date;
    if (!j.is_array()) return date;
    for (const auto& slot : j) {
        DayData d;
        d.Num = JsonRead::Int(slot, "Num", 0);
        d.State = JsonRead::Int(slot, "State", 0);
        date.push_back(d);
    }
    return date;
}

} // namespace

// Any value outside 0..6 other than -1 gives "StatusNumberNum", so the result is never null.
const char* GetAbilityNumberName(AbilityNumber number) {
    const int i = ToIndex(number);
    if (IsAbilityIndex(i)) return kAbilityNames[static_cast<std::size_t>(i)];
    return number == AbilityNumber::Non ? "Non" : "StatusNumberNum";
}

// "sales" gives Sales (2) with `ignoreCase` and nothing without it. The marker names "Non" and
// "StatusNumberNum" are not in the table and are not found.
std::optional<AbilityNumber> ParseAbilityNumber(std::string_view name, bool ignoreCase) {
    for (int i = 0; i < AbilityCount; ++i) {
        const std::string_view candidate = kAbilityNames[static_cast<std::size_t>(i)];
        if (ignoreCase ? equalsIgnoreCase(candidate, name) : candidate == name)
            return static_cast<AbilityNumber>(i);
    }
    return std::nullopt;
}

// Values move to the nearest limit: an ability of 200 becomes 165. `isPlayer` matters because Role
// and Dissatisfaction mean different things for the player: a Role of 4 stays Division for others
// but becomes 2, president, for the player.
void CharacterData::Normalise(bool isPlayer) {
    for (int& a : Ability)
        a = std::clamp(a, 0, AbilityMax);
    Physicalhelth = std::clamp(Physicalhelth, 0, HealthMax);
    Mentalhelth = std::clamp(Mentalhelth, 0, HealthMax);
    // Only the first four abilities, Technique to Leadership, can be the emphasis.
    Personal = std::clamp(Personal, 0, ToIndex(AbilityNumber::Leadership));
    Money = std::clamp(Money, 0, MoneyMax);
    // Debt is kept as a negative amount: -500 stays, while 500 becomes 0.
    Debt = std::min(Debt, 0);
    Down = std::max(Down, 0);
    if (isPlayer) {
        // The player's standing: without a job, salaried, president. Dissatisfaction counts months.
        Role = std::clamp(Role, 0, 2);
        // The player's month count has no upper limit here, unlike the dissatisfaction of others.
        Dissatisfaction = std::max(Dissatisfaction, 0);
    } else {
        Role = std::clamp(Role, 0, static_cast<int>(RoleState::Division));
        Dissatisfaction = std::clamp(Dissatisfaction, 0, DissatisfactionMax);
    }
}

void to_json(eng::Json& j, const CharacterData& d) {
    j = eng::Json::object();
    j["Name"] = d.Name;
    j["Boss"] = d.Boss;
    j["Role"] = d.Role;
    j["Physicalhelth"] = d.Physicalhelth;
    j["Mentalhelth"] = d.Mentalhelth;
    j["Dissatisfaction"] = d.Dissatisfaction;
    j["Personal"] = d.Personal;
    // Abilities are stored by position without names, so reordering AbilityNumber would change the
    // meaning of existing files.
    j["Ability"] = d.Ability;
    j["Money"] = d.Money;
    j["Daydata"] = d.Daydata;
    j["BusinessName"] = d.BusinessName;
    j["Down"] = d.Down;
    j["Debt"] = d.Debt;
}

void from_json(const eng::Json& j, CharacterData& d) {
    if (!j.is_object()) throw std::invalid_argument("expected a JSON object for CharacterData");
    // Everything is read into a fresh record and moved to `d` at the end. Missing fields therefore
    // get the defaults rather than old values of `d`, and an exception leaves `d` unchanged.
    CharacterData r;
    r.Name = JsonRead::Text(j, "Name", r.Name);
    r.Boss = JsonRead::Text(j, "Boss", r.Boss);
    r.Role = JsonRead::Int(j, "Role", r.Role);
    r.Physicalhelth = JsonRead::Int(j, "Physicalhelth", r.Physicalhelth);
    r.Mentalhelth = JsonRead::Int(j, "Mentalhelth", r.Mentalhelth);
    r.Dissatisfaction = JsonRead::Int(j, "Dissatisfaction", r.Dissatisfaction);
    r.Personal = JsonRead::Int(j, "Personal", r.Personal);
    if (const eng::Json* ability = JsonRead::Member(j, "Ability"); ability && ability->is_array()) {
        // Stops at the shorter of the two lengths: extra entries are ignored and absent abilities
        // stay 0.
        for (std::size_t i = 0; i < r.Ability.size() && i < ability->size(); ++i)
            r.Ability[i] = JsonRead::Int((*ability)[i], 0);
    }
    r.Money = JsonRead::Int(j, "Money", r.Money);
    if (const eng::Json* date = JsonRead::Member(j, "Daydata")) {
        r.Daydata = readDate(*date);
        // Name has already been read at this point, so the warning can say whose date was changed.
        // The repair also sets each State to its index, which covers slots stored without one.
        if (!KeepDateInRange(r.Daydata))
            eng::Log::warning("the date stored for " + r.Name + " was outside the calendar; read as " +
                              eng::dumpText(eng::Json(r.Daydata)));
    }
    r.BusinessName = JsonRead::Text(j, "BusinessName", r.BusinessName);
    r.Down = JsonRead::Int(j, "Down", r.Down);
    r.Debt = JsonRead::Int(j, "Debt", r.Debt);
    // Uses the non-player limits, so a player's Role of 3 is still 3 here and becomes 2 only
    // through Normalise(true).
    r.Normalise(false);
    d = std::move(r);
}

void to_json(eng::Json& j, const CharacterDataList& list) {
    j = eng::Json::object();
    j["Mylist"] = list.Mylist;
}

// The top level has to be an object holding "Mylist"; a bare array of characters throws instead of
// being taken as the list.
void from_json(const eng::Json& j, CharacterDataList& list) {
    if (!j.is_object()) throw std::invalid_argument("expected a JSON object for CharacterDataList");
    list.Mylist = JsonRead::List<CharacterData>(j, "Mylist", "NPCData.json");
}
