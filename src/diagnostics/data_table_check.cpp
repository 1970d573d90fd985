/*
 * Checks the item table, the business table and the files of the fixed characters, and adds what
 * it finds to the caller's report. Each check loads the file, reads it once with the game's own
 * types and stops for that file if either fails. It then walks the raw JSON, because the typed
 * reading hides missing, mistyped and unknown members behind defaults. Comparisons between entries
 * come last, from values gathered during the walk. JsonLines works on the same text and supplies
 * the line numbers.
 */
#include "diagnostics/data_table_check.hpp"

#include "characters/character_data.hpp"
#include "characters/character_status.hpp"
#include "company/dispatch_manager.hpp"
#include "diagnostics/asset_checker.hpp"
#include "engine/base/json.hpp"
#include "engine/io/assets.hpp"
#include "engine/io/files.hpp"
#include "items/item_base.hpp"
#include "items/item_data.hpp"
#include "persistence/json_util.hpp"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>

namespace {

// Lines of the parts of a table, for reports: nlohmann keeps no positions, so the text is
// scanned once for the objects that are elements of an array inside the top object.
class JsonLines {
public:
    // Depth is 1 inside the top object and 2 inside its array, so a "{" met at depth 2 opens an
    // element and the "}" that brings the depth back to 2 closes it. In {"A":[{"B":{}}]} the
    // element spans offsets 6 to 14; the inner object opens at depth 3 and isn't recorded.
    explicit JsonLines(std::string_view text) : text_(text) {
        int depth = 0;
        std::size_t start = 0;
        JsonUtil::ForEachBracket(text, [&](char c, std::size_t i) {
            if (c == '{' || c == '[') {
                if (c == '{' && depth == 2) start = i;
                ++depth;
            } else {
                --depth;
                if (c == '}' && depth == 2) elements_.push_back({start, i + 1});
            }
        });
    }
    int At(std::size_t offset) const {
        offset = std::min(offset, text_.size());
        return 1 +
               static_cast<int>(std::count(text_.begin(), text_.begin() + static_cast<long>(offset), '\n'));
    }
    // Line of element `index` of the table's array, or of the first line.
    int Element(std::size_t index) const { return index < elements_.size() ? At(elements_[index].first) : 1; }
    // Line of the member `key` in element `index` (the whole text for npos), else the element's.
    int Member(std::size_t index, std::string_view key) const {
        // Without an element index, or with one past the recorded elements, the search covers the
        // whole text.
        std::size_t from = 0, to = text_.size();
        if (index != std::string::npos && index < elements_.size()) std::tie(from, to) = elements_[index];
        const std::string quoted = "\"" + std::string(key) + "\"";
        // Looks for the first occurrence of the key in quotes. The position is relative to the
        // cut-out part, so `from` is added back before the line is counted.
        const std::size_t at = text_.substr(from, to - from).find(quoted);
        return at == std::string_view::npos ? (index == std::string::npos ? 1 : Element(index))
                                            : At(from + at);
    }

private:
    // A view, not a copy: the text, kept in the Table, must outlive this object.
    std::string_view text_;
    // Start and end offsets of each element, the end being one past its closing brace.
    std::vector<std::pair<std::size_t, std::size_t>> elements_;
};

// A loaded table. The text is kept beside the parsed JSON because line numbers are worked out from
// it.
struct Table {
    std::string file;
    std::string text;
    eng::Json json;
};

// False, with a report, for an entry of a table's array that is no object (the game skips it).
bool isRecord(AssetReport& report, const Table& t, const JsonLines& lines, std::size_t i,
              const eng::Json& element) {
    if (element.is_object()) return true;
    report.Add(t.file, lines.Element(i),
               "entry " + std::to_string(i + 1) + " is not an object; the game skips it");
    return false;
}

// Every failure adds exactly one problem before std::nullopt is returned, so callers can leave
// without reporting anything themselves.
std::optional<Table> load(AssetReport& report, std::string_view asset) {
    const auto located = eng::Assets::locate(asset);
    if (!located) {
        report.Add(std::string(asset), 0, "data table is missing");
        return std::nullopt;
    }
    Table t;
    t.file = located->lexically_relative(eng::Assets::root()).generic_string();
    const auto text = eng::files::readAll(*located);
    if (!text) {
        report.Add(t.file, 0, "cannot be read");
        return std::nullopt;
    }
    t.text = *text;
    try {
        t.json = eng::Json::parse(t.text);
    } catch (const eng::Json::parse_error& e) {
        const JsonLines lines(t.text);
        // The byte in nlohmann's parse error counts from 1 and the offset from 0, hence the minus
        // one. A 0 is left as it is, since subtracting from it would wrap round to a huge offset.
        report.Add(t.file, lines.At(e.byte == 0 ? 0 : e.byte - 1),
                   std::string("not valid JSON: ") + e.what());
        return std::nullopt;
    }
    // The checks that follow look up members by key, so a list or a bare value at the top ends the
    // check here.
    if (!t.json.is_object()) {
        report.Add(t.file, 1, "the table must be a JSON object");
        return std::nullopt;
    }
    return t;
}

enum class TYPE_STATE { Text, Integer, Object, Array };

// A number written with a fraction part is no integer to nlohmann, so 3.0 fails where 3 passes.
bool hasType(const eng::Json& v, TYPE_STATE type) {
    switch (type) {
    case TYPE_STATE::Text:
        return v.is_string();
    case TYPE_STATE::Integer:
        return v.is_number_integer();
    case TYPE_STATE::Object:
        return v.is_object();
    case TYPE_STATE::Array:
        return v.is_array();
    }
    return false;
}

// Worded to complete the sentence "member ... must be".
const char* typeName(TYPE_STATE type) {
    switch (type) {
    case TYPE_STATE::Text:
        return "text";
    case TYPE_STATE::Integer:
        return "a whole number";
    case TYPE_STATE::Object:
        return "an object";
    case TYPE_STATE::Array:
        return "a list";
    }
    return "?";
}

// The key is a view; the lists in this file build it from string literals, which outlive the
// check.
struct Member {
    std::string_view key;
    TYPE_STATE type;
};

// Every expected member present with its type, and none the reader would ignore. The game's
// readers keep defaults for missing or mistyped members, so these would pass unnoticed.
void checkMembers(AssetReport& report, const Table& t, const JsonLines& lines, std::size_t index,
                  const eng::Json& object, std::initializer_list<Member> members) {
    for (const Member& m : members) {
        const auto it = object.find(m.key);
        if (it == object.end())
            report.Add(t.file, lines.Member(index, m.key),
                       "member \"" + std::string(m.key) + "\" is missing");
        else if (!hasType(*it, m.type))
            report.Add(t.file, lines.Member(index, m.key),
                       "member \"" + std::string(m.key) + "\" must be " + typeName(m.type));
    }
    // The opposite direction: each member found is looked up in the expected list. This catches
    // misspelt keys, which then give two reports, one for the missing name and one for the unknown
    // name.
    for (const auto& item : object.items()) {
        const std::string& key = item.key();
        const bool expected =
            std::any_of(members.begin(), members.end(), [&](const Member& m) { return m.key == key; });
        if (!expected)
            report.Add(t.file, lines.Member(index, key), "unknown member \"" + key + "\" is ignored");
    }
}

// The table read as the game reads it; std::nullopt (reported) when the game cannot.
template <class T>
std::optional<T> readAsTheGame(AssetReport& report, const Table& t) {
    // Conversion errors from nlohmann derive from std::exception, so they become a report and the
    // remaining tables are still checked.
    try {
        return t.json.get<T>();
    } catch (const std::exception& e) {
        report.Add(t.file, 1, std::string("the game cannot read it: ") + e.what());
        return std::nullopt;
    }
}

// The result points into t.json and is valid only while the table lives. A null result has already
// been reported.
const eng::Json* tableArray(AssetReport& report, const Table& t, std::string_view key) {
    const auto it = t.json.find(key);
    if (it == t.json.end() || !it->is_array()) {
        report.Add(t.file, 1, "needs the list \"" + std::string(key) + "\"");
        return nullptr;
    }
    return &*it;
}

void placeholder(AssetReport& report, const std::string& file, int line, std::string_view text) {
    if (const auto marker = AssetChecker::FindPlaceholder(text))
        report.Add(file, line, "placeholder text \"" + *marker + "\"");
}

// The kinds of item and what their prices and effect sizes may be (content guide: medicines
// remove 20–40 points, books give a few points, prices from a few thousand yen to a few hundred
// thousand, gifts never sold).
struct ItemKind {
    // Both value limits are inclusive. For a kind that isn't sold the price range doesn't apply;
    // its price just can't be negative.
    std::string_view name;
    bool sold;
    int minValue, maxValue;
};
constexpr ItemKind kMedicine{"medicine", true, 20, 40};
constexpr ItemKind kStudyBook{"study book", true, 1, 10};
constexpr ItemKind kGift{"gift", false, 1, 20};
constexpr ItemKind kLastingBook{"lasting book", true, 0, 10};
constexpr int kMinPrice = 1000;
constexpr int kMaxPrice = 1'000'000;

// Returns one of the four constants by reference. Items compares addresses to recognise lasting
// books, so returning a copy would break that test.
const ItemKind& kindOf(const ItemName& item) {
    // Lasting items are settled first, because the state is parsed as a disposable one further
    // down. Gifts come next, and whatever is neither gift nor medicine counts as a study book.
    if (item.IsPersistence()) return kLastingBook;
    if (ItemData::IsNotForSale(item)) return kGift;
    const auto state = ItemName::ParseDisposable(item.State);
    if (state == ItemName::DISPOSABLE_STATE::Physical || state == ItemName::DISPOSABLE_STATE::Mental)
        return kMedicine;
    return kStudyBook;
}

// Walks both enums up to their count members, so a state added to either is expected in the table
// without a change here.
std::vector<ItemName> allItems() {
    std::vector<ItemName> all;
    for (int s = 0; s < static_cast<int>(ItemName::DISPOSABLE_STATE::DisposableStateNum); ++s)
        all.emplace_back(static_cast<ItemName::DISPOSABLE_STATE>(s));
    for (int s = 0; s < static_cast<int>(ItemName::PERSISTENCE_STATE::StateNum); ++s)
        all.emplace_back(static_cast<ItemName::PERSISTENCE_STATE>(s));
    return all;
}

// Gives "type/state (name)", and leaves out the brackets when the item has no name.
std::string itemLabel(const ItemName& item) {
    std::string label = item.Itemtype + "/" + item.State;
    if (const auto name = ItemData::GetItemName(item)) label += " (" + *name + ")";
    return label;
}

} // namespace

// Checks each entry by itself, then whether all items are listed, then whether lasting books cost
// the most.
void DataTableCheck::Items(AssetReport& report) {
    const auto t = load(report, "Data/item_base");
    if (!t) return;
    const std::optional<ItemBaseJson> read = readAsTheGame<ItemBaseJson>(report, *t);
    if (!read) return;
    const ItemBaseJson& game = *read;
    const eng::Json* raw = tableArray(report, *t, "JsonData");
    if (!raw) return;
    const JsonLines lines(t->text);

    // Holds the line where each item was first listed, both for reporting repeats and for finding
    // missing items at the end.
    std::map<ItemName, int> seen;
    // The lowest price starts one above the allowed maximum, which no accepted price can reach, so
    // it also means that no lasting book with a usable price was found.
    int lowestLasting = kMaxPrice + 1, highestOther = 0, highestOtherLine = 0;
    std::size_t record = 0; // the game skips elements that are not objects
    for (std::size_t i = 0; i < raw->size(); ++i) {
        const eng::Json& element = (*raw)[i];
        if (!isRecord(report, *t, lines, i, element)) continue;
        const int line = lines.Element(i);
        // The typed list is shorter than the raw one when entries were skipped, so it has its own
        // counter: with an object, a number and an object, the raw index 2 belongs to record 1.
        const ItemBase& item = game.JsonData[record++];
        checkMembers(report, *t, lines, i, element,
                     {{"Name", TYPE_STATE::Object},
                      {"Price", TYPE_STATE::Integer},
                      {"Value", TYPE_STATE::Integer},
                      {"Text", TYPE_STATE::Text}});
        // Without a known state there is no kind to take limits from, so the entry's other values
        // aren't judged.
        if (!item.Name.StateValue()) {
            report.Add(t->file, lines.Member(i, "Name"),
                       "\"" + item.Name.Itemtype + "/" + item.Name.State + "\" is not an item");
            continue;
        }
        const std::string label = itemLabel(item.Name);
        // emplace keeps the first entry. A repeat is reported with that entry's line and then left
        // out, so its price doesn't affect the comparison at the end.
        if (const auto [it, fresh] = seen.emplace(item.Name, line); !fresh) {
            report.Add(t->file, line,
                       label + " is listed twice (first on line " + std::to_string(it->second) + ")");
            continue;
        }
        const ItemKind& kind = kindOf(item.Name);
        const int priceLine = lines.Member(i, "Price");
        // Both limits are allowed prices: 1000 passes and 999 is reported.
        if (kind.sold && (item.Price < kMinPrice || item.Price > kMaxPrice))
            report.Add(t->file, priceLine,
                       label + ": price " + std::to_string(item.Price) + " yen is outside " +
                           std::to_string(kMinPrice) + ".." + std::to_string(kMaxPrice));
        if (!kind.sold && item.Price < 0) report.Add(t->file, priceLine, label + ": a negative price");
        // The limits depend on the kind: a value of 15 is reported for a medicine (20..40) but
        // accepted for a gift (1..20).
        if (item.Value < kind.minValue || item.Value > kind.maxValue)
            report.Add(t->file, lines.Member(i, "Value"),
                       label + ": value " + std::to_string(item.Value) + " is implausible for a " +
                           std::string(kind.name) + " (" + std::to_string(kind.minValue) + ".." +
                           std::to_string(kind.maxValue) + ")");
        if (item.Text.empty()) report.Add(t->file, lines.Member(i, "Text"), label + ": no description");
        placeholder(report, t->file, lines.Member(i, "Text"), item.Text);
        // Prices already reported as out of range say nothing about the order.
        const bool priced = item.Price >= kMinPrice && item.Price <= kMaxPrice;
        if (!kind.sold || !priced) continue;
        // Compares identity, not contents: kindOf returned a reference to the constant itself.
        if (&kind == &kLastingBook) {
            lowestLasting = std::min(lowestLasting, item.Price);
        } else if (item.Price > highestOther) {
            highestOther = item.Price;
            highestOtherLine = priceLine;
        }
    }
    // A missing item has no entry to point at, so the line of the list is used.
    for (const ItemName& item : allItems())
        if (!seen.contains(item))
            report.Add(t->file, lines.Member(std::string::npos, "JsonData"), itemLabel(item) + " is missing");
    // An equal price is reported too: 50000 for the dearest other item and 50000 for the cheapest
    // lasting book break the rule. With no priced lasting book the lowest price is still above the
    // maximum, so nothing is reported.
    if (highestOther >= lowestLasting && lowestLasting <= kMaxPrice)
        report.Add(t->file, highestOtherLine,
                   "a " + std::to_string(highestOther) + " yen item costs as much as a lasting book (" +
                       std::to_string(lowestLasting) + " yen); lasting books cost the most");
}

// Checks each deal by itself and groups it by rank; the number of deals per rank and the rise from
// rank to rank are judged once all are gathered.
void DataTableCheck::Business(AssetReport& report) {
    const auto t = load(report, DispatchManager::BusinessDataPath);
    if (!t) return;
    // Only whether the reading succeeds matters here; the entries are converted again one at a
    // time below, next to their line numbers.
    if (!readAsTheGame<BusinessDataArray>(report, *t)) return;
    const eng::Json* raw = tableArray(report, *t, "DataArray");
    if (!raw) return;
    const JsonLines lines(t->text);

    // Keeps the line with the data, so that the comparisons after the loop can point at the entry.
    struct Entry {
        BusinessData data;
        int line;
    };
    std::map<int, std::vector<Entry>> byRank;
    for (std::size_t i = 0; i < raw->size(); ++i) {
        const eng::Json& element = (*raw)[i];
        if (!isRecord(report, *t, lines, i, element)) continue;
        const int line = lines.Element(i);
        checkMembers(report, *t, lines, i, element,
                     {{"Name", TYPE_STATE::Text},
                      {"Rank", TYPE_STATE::Integer},
                      {"Condition", TYPE_STATE::Integer},
                      {"Price", TYPE_STATE::Integer}});
        const BusinessData d = element.get<BusinessData>();
        // Has to come before the name lookup, which uses the rank as an index. A bad rank is also
        // kept out of byRank, so it doesn't count as an entry of any rank.
        if (d.Rank < DispatchManager::None || d.Rank >= DispatchManager::BusinessRankStateNum) {
            report.Add(t->file, lines.Member(i, "Rank"),
                       "rank " + std::to_string(d.Rank) + " is not 0..5; the game skips the entry");
            continue;
        }
        const std::string expected = DispatchManager::BusinessName[static_cast<std::size_t>(d.Rank)];
        if (d.Name != expected)
            report.Add(t->file, lines.Member(i, "Name"),
                       "rank " + std::to_string(d.Rank) + " is named \"" + expected + "\", not \"" + d.Name +
                           "\"");
        // Two levels of 1 to 15 each add up to 2 at the least and 30 at the most.
        if (d.Condition < 2 || d.Condition > 30)
            report.Add(t->file, lines.Member(i, "Condition"),
                       "condition " + std::to_string(d.Condition) +
                           " is outside 2..30 (a Sales level plus a Technique level)");
        // A price of 0 or less gets this report alone. Otherwise the monthly earnings must be
        // greater than the pay of an employee whose levels just meet the condition; equal isn't
        // enough. The comparison is done in long long so that a large price can't overflow it.
        if (d.Price <= 0) {
            report.Add(t->file, lines.Member(i, "Price"),
                       "price " + std::to_string(d.Price) + " is not positive");
        } else if (static_cast<long long>(d.Price) * CharacterStatus::gains <=
                   CharacterStatus::defaultPay +
                       static_cast<long long>(CharacterStatus::professionalPay) * d.Condition) {
            report.Add(t->file, lines.Member(i, "Price"),
                       "price " + std::to_string(d.Price) + " earns " +
                           std::to_string(d.Price * CharacterStatus::gains) +
                           " yen a month, no more than the pay of an employee who just qualifies");
        }
        // Reached even after reports on the name, condition or price, so the entry still counts
        // towards its rank.
        byRank[d.Rank].push_back({d, line});
    }

    const int arrayLine = lines.Member(std::string::npos, "DataArray");
    for (int rank = 0; rank < DispatchManager::BusinessRankStateNum; ++rank) {
        // The lowest rank needs two deals, the others one each.
        const std::size_t want = rank == DispatchManager::None ? 2 : 1;
        // contains is asked first because operator[] on a map would add an empty list for a rank
        // that isn't there.
        const std::size_t have = byRank.contains(rank) ? byRank[rank].size() : 0;
        if (have != want)
            report.Add(t->file, arrayLine,
                       "rank " + std::to_string(rank) + " has " + std::to_string(have) +
                           " entries; the table needs " + std::to_string(want));
    }
    // The size test comes first and guards the two index accesses. It may leave an empty list for
    // this rank in the map, which the loop below tolerates.
    if (byRank[DispatchManager::None].size() == 2 &&
        byRank[DispatchManager::None][0].data.Price == byRank[DispatchManager::None][1].data.Price)
        report.Add(t->file, byRank[DispatchManager::None][1].line,
                   "the two rank-0 deals have the same price; one should be the better deal");

    // Each rank asks more and pays more than the one below.
    const Entry* below = nullptr;
    // Ranks without entries are passed over, so with rank 3 absent, rank 4 is compared with rank
    // 2.
    for (int rank = 0; rank < DispatchManager::BusinessRankStateNum; ++rank) {
        if (!byRank.contains(rank)) continue;
        const Entry* highest = nullptr;
        // Each entry is measured against the dearest entry of the rank below: with rank-0 prices
        // of 100 and 150, a rank-1 price of 150 is reported and 151 passes. The condition is taken
        // from that same entry.
        for (const Entry& e : byRank[rank]) {
            if (below && e.data.Condition <= below->data.Condition)
                report.Add(t->file, e.line,
                           "condition " + std::to_string(e.data.Condition) + " does not rise above rank " +
                               std::to_string(below->data.Rank) + "'s " +
                               std::to_string(below->data.Condition));
            if (below && e.data.Price <= below->data.Price)
                report.Add(t->file, e.line,
                           "price " + std::to_string(e.data.Price) + " does not rise above rank " +
                               std::to_string(below->data.Rank) + "'s " + std::to_string(below->data.Price));
            // A pointer into the rank's list. It stays valid because no list is changed during
            // this loop.
            if (!highest || e.data.Price > highest->data.Price) highest = &e;
        }
        // An empty list leaves `below` at the last rank that had entries.
        if (highest) below = highest;
    }
}

// Holds each fixed character to the state of someone the player has just met. A file that can't be
// read is skipped and the next one is still checked.
void DataTableCheck::Characters(AssetReport& report) {
    for (const FixedCharacter& fixed : FixedCharacters) {
        const auto t = load(report, fixed.asset);
        if (!t) continue;
        if (!readAsTheGame<CharacterData>(report, *t)) continue;
        const eng::Json& j = t->json;
        const JsonLines lines(t->text);
        // The file is one object with no list of records, so npos makes the search cover the whole
        // text.
        const auto at = [&](std::string_view key) { return lines.Member(std::string::npos, key); };
        using T = TYPE_STATE;
        checkMembers(report, *t, lines, std::string::npos, j,
                     {{"Name", T::Text},
                      {"Boss", T::Text},
                      {"Role", T::Integer},
                      {"Physicalhelth", T::Integer},
                      {"Mentalhelth", T::Integer},
                      {"Dissatisfaction", T::Integer},
                      {"Personal", T::Integer},
                      {"Ability", T::Array},
                      {"Money", T::Integer},
                      {"Daydata", T::Array},
                      {"BusinessName", T::Text},
                      {"Down", T::Integer},
                      {"Debt", T::Integer}});

        // Gives an empty string for a missing or mistyped member, so callers that must tell absent
        // from empty ask j.contains as well.
        const auto text = [&](std::string_view key) {
            const auto it = j.find(key);
            return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        // Gives no value for a missing or mistyped member. inRange then stays silent, as
        // checkMembers has already reported it.
        const auto integer = [&](std::string_view key) -> std::optional<long long> {
            const auto it = j.find(key);
            if (it == j.end() || !it->is_number_integer()) return std::nullopt;
            return it->get<long long>();
        };
        // Both limits are inclusive, and equal limits demand one exact value: Role with 0 and 0
        // accepts nothing but 0.
        const auto inRange = [&](std::string_view key, long long lo, long long hi, std::string_view why) {
            if (const auto v = integer(key); v && (*v < lo || *v > hi))
                report.Add(t->file, at(key),
                           std::string(key) + " " + std::to_string(*v) + " is outside " + std::to_string(lo) +
                               ".." + std::to_string(hi) + std::string(why));
        };

        // The contains test keeps an absent name from being reported a second time as a wrong one.
        if (j.contains("Name") && text("Name") != fixed.name)
            report.Add(t->file, at("Name"),
                       "the person of " + std::string(fixed.asset) + " is \"" + std::string(fixed.name) +
                           "\", not \"" + text("Name") + "\"");
        placeholder(report, t->file, at("Name"), text("Name"));
        inRange("Role", 0, 0, " (a new acquaintance)");
        // The value is the index of an ability, and Leadership is the highest index accepted.
        inRange("Personal", 0, ToIndex(AbilityNumber::Leadership),
                " (Technique, Charisma, Sales, Leadership)");
        inRange("Physicalhelth", 0, CharacterData::HealthMax, "");
        inRange("Mentalhelth", 0, CharacterData::HealthMax, "");
        inRange("Dissatisfaction", 0, CharacterData::DissatisfactionMax, "");
        inRange("Money", 0, CharacterData::MoneyMax, "");
        inRange("Down", 0, 0, " (a new acquaintance)");
        inRange("Debt", 0, 0, " (a new acquaintance)");
        if (j.contains("Boss") && text("Boss") != "non")
            report.Add(t->file, at("Boss"), "a new acquaintance has no boss (\"non\")");
        if (!text("BusinessName").empty())
            report.Add(t->file, at("BusinessName"), "a new acquaintance is dispatched nowhere");
        // The member is expected, but its list must be empty.
        if (const auto it = j.find("Daydata"); it != j.end() && it->is_array() && !it->empty())
            report.Add(t->file, at("Daydata"), "a new acquaintance has no joining date");
        if (const auto it = j.find("Ability"); it != j.end() && it->is_array()) {
            // A wrong number of values doesn't end the check; those present are still judged
            // below.
            if (it->size() != static_cast<std::size_t>(AbilityCount))
                report.Add(t->file, at("Ability"),
                           "Ability has " + std::to_string(it->size()) + " values; the record has " +
                               std::to_string(AbilityCount));
            // Stops at the shorter of the list and the record. Surplus values are covered by the
            // report on the size, and the index passed to GetAbilityNumberName stays below
            // AbilityCount.
            for (std::size_t i = 0; i < it->size() && i < static_cast<std::size_t>(AbilityCount); ++i) {
                const auto& v = (*it)[i];
                const char* name = GetAbilityNumberName(static_cast<AbilityNumber>(i));
                // The type is tested before the number is taken out, because get would throw on a
                // text. The values have no keys of their own, so all reports use the line of
                // "Ability" and name the ability instead.
                if (!v.is_number_integer())
                    report.Add(t->file, at("Ability"),
                               std::string("Ability ") + name + " must be a whole number");
                else if (v.get<long long>() < 0 || v.get<long long>() > CharacterData::AbilityMax)
                    report.Add(t->file, at("Ability"),
                               std::string("Ability ") + name + " " + std::to_string(v.get<long long>()) +
                                   " is outside 0.." + std::to_string(CharacterData::AbilityMax));
            }
        }
    }
}
