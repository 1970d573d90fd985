/*
 * Converts save slots and their list to and from JSON. Writing gives missing optionals an empty
 * form; reading fills a fresh SaveData member by member, with defaults for what is missing or
 * mistyped, and ends with Normalise. The list reader then leaves out slots whose number is out of
 * range or already taken.
 */
#include "saves/save_data.hpp"

#include "persistence/json_read.hpp"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace {
constexpr const char* kSource = "SaveData.json";

// One entry for each of the PersistenceNames, with the prefix in front and the value 0. The used
// and purchased lists share these names, so the prefix "Persistence" is what tells their keys
// apart.
std::vector<ItemPrefs> namedPrefs(const char* prefix) {
    std::vector<ItemPrefs> prefs;
    for (const char* name : SaveData::PersistenceNames)
        prefs.push_back({std::string(prefix) + name, 0});
    return prefs;
}

// A stored list of keys: the six expected keys, each taking the stored value of the entry
// with its name (entries with other names are dropped; they would write foreign keys).
std::vector<ItemPrefs> readPrefs(const eng::Json& j, const char* key, const char* prefix) {
    // Starts from the full list at 0 and lays the stored values over it, so the result has the
    // same keys in the same order whatever was stored. A key stored twice takes the later value,
    // and a missing one stays 0.
    std::vector<ItemPrefs> prefs = namedPrefs(prefix);
    for (const ItemPrefs& stored : JsonRead::List<ItemPrefs>(j, key, kSource))
        for (ItemPrefs& p : prefs)
            if (p.ItemName == stored.ItemName) p.ItemPref = stored.ItemPref;
    return prefs;
}
} // namespace

SaveData::SaveData() : EternalItemUsed(namedPrefs("")), EternalItemPurchased(namedPrefs("Persistence")) {}

// Reduces unusable data to none: a day list without a Year entry and an item record without
// entries are both reset. from_json calls it last, which is how the empty item record written by
// to_json becomes none again.
void SaveData::Normalise() {
    if (Day &&
        std::none_of(Day->begin(), Day->end(), [](const DayData& d) { return d.State == DayData::Year; }))
        Day.reset();
    if (Item && Item->JsonData.empty()) Item.reset();
}

void to_json(eng::Json& j, const ItemPrefs& p) {
    j = eng::Json{{"ItemName", p.ItemName}, {"ItemPref", p.ItemPref}};
}

void from_json(const eng::Json& j, ItemPrefs& p) {
    if (!j.is_object()) throw std::invalid_argument("expected a JSON object for ItemPrefs");
    p.ItemName = JsonRead::Text(j, "ItemName", "");
    p.ItemPref = JsonRead::Int(j, "ItemPref", 0);
}

void to_json(eng::Json& j, const SaveData& s) {
    j = eng::Json::object();
    j["PlayerData"] = s.PlayerData;
    j["CharactersData"] = s.CharactersData;
    // The form keeps no "none": a missing array is written empty and read back as none.
    j["Day"] = s.Day ? eng::Json(*s.Day) : eng::Json::array();
    // A missing Item is written as a default ItemDataJson, which keeps the member an object, the
    // only shape the reader accepts.
    j["Item"] = s.Item ? eng::Json(*s.Item) : eng::Json(ItemDataJson{});
    j["EternalItemUsed"] = s.EternalItemUsed;
    j["EternalItemPurchased"] = s.EternalItemPurchased;
    j["Dispatch"] = s.Dispatch;
    j["MahjongWon"] = s.MahjongWon;
    j["Number"] = s.Number;
    j["StoryData"] = s.StoryData;
    j["IbeFirstMeet"] = s.IbeFirstMeet;
    j["CharacterReleaseCount"] = s.CharacterReleaseCount;
    j["TsawaAddPhoneFlg"] = s.TsawaAddPhoneFlg;
    j["LastMonthDebt"] = s.LastMonthDebt;
    j["SeasonScenes"] = s.SeasonScenes;
}

void from_json(const eng::Json& j, SaveData& s) {
    // Meets a direct conversion only; JsonRead::List leaves out entries that are no object before
    // it converts them.
    if (!j.is_object()) throw std::invalid_argument("expected a JSON object for SaveData");
    // Reading goes into a fresh r that is moved into s at the very end, so an exception on the way
    // leaves s unchanged, and after a success no old value of s remains.
    SaveData r;
    if (const eng::Json* p = JsonRead::Member(j, "PlayerData"); p && p->is_object())
        r.PlayerData = p->get<CharacterStatus>();
    r.CharactersData = JsonRead::List<CharacterData>(j, "CharactersData", kSource);
    // Cleared first, so that a missing or unusable Day reads as none whatever a new SaveData
    // holds.
    r.Day.reset();
    if (const eng::Json* day = JsonRead::Member(j, "Day"); day && day->is_array()) {
        DayDate date;
        for (const eng::Json& d : *day)
            if (d.is_object()) date.push_back(d.get<DayData>());
        // The list is taken whole or not at all. Entries that are no object were not counted, so
        // one of them in a list of the right length leaves it one short, and the slot gets no Day
        // instead of a partial one.
        if (date.size() == DayData::DayDataStateNum) r.Day = std::move(date);
    }
    if (const eng::Json* item = JsonRead::Member(j, "Item"); item && item->is_object())
        r.Item = item->get<ItemDataJson>();
    r.EternalItemUsed = readPrefs(j, "EternalItemUsed", "");
    r.EternalItemPurchased = readPrefs(j, "EternalItemPurchased", "Persistence");
    r.Dispatch = JsonRead::Text(j, "Dispatch", "");
    r.MahjongWon = JsonRead::Int(j, "MahjongWon", 0);
    // The default -1 lies outside the slot range, so the list reader refuses a slot without a
    // number instead of placing it in slot 0.
    r.Number = JsonRead::Int(j, "Number", -1);
    // Stops at the shorter of the two lists: surplus stored entries are ignored, and places
    // without a stored entry keep the value of a new SaveData.
    if (const eng::Json* story = JsonRead::Member(j, "StoryData"); story && story->is_array())
        for (std::size_t i = 0; i < r.StoryData.size() && i < story->size(); ++i)
            r.StoryData[i] = JsonRead::Int((*story)[i], 0);
    r.IbeFirstMeet = JsonRead::Int(j, "IbeFirstMeet", 0);
    r.CharacterReleaseCount = JsonRead::Int(j, "CharacterReleaseCount", 0);
    r.TsawaAddPhoneFlg = JsonRead::Int(j, "TsawaAddPhoneFlg", 0);
    r.LastMonthDebt = JsonRead::Int(j, "LastMonthDebt", 0);
    // The default is the text of an empty JSON object and not an empty string, which would not
    // parse as JSON.
    r.SeasonScenes = JsonRead::Text(j, "SeasonScenes", "{}");
    r.Normalise();
    s = std::move(r);
}

void to_json(eng::Json& j, const SaveDataList& list) {
    j = eng::Json{{"saveDatas", list.saveDatas}, {"CanSaveNum", list.CanSaveNum}};
}

void from_json(const eng::Json& j, SaveDataList& list) {
    if (!j.is_object()) throw std::invalid_argument("expected a JSON object for SaveDataList");
    // Filled by the check below as it accepts slots, so the first slot with a number wins: of
    // stored numbers 3, 3 and 5, the second 3 is left out with a warning.
    std::set<int> seen;
    // The stored CanSaveNum is not read back; the list gets 10 whatever the file holds.
    list.CanSaveNum = 10;
    list.saveDatas =
        JsonRead::List<SaveData>(j, "saveDatas", kSource, [&seen](const SaveData& s) -> std::string {
            if (s.Number < 0 || s.Number >= SaveData::SlotCount) return "slot number out of range";
            if (!seen.insert(s.Number).second) return "a second slot " + std::to_string(s.Number);
            return {};
        });
}
