#pragma once
// One save slot and the slot file's top record. A slot is a copy of everything a game keeps:
// the player, the roster, the date, the inventory and the settings keys of the game's progress.
#include "calendar/day_data.hpp"
#include "characters/character_data.hpp"
#include "characters/character_status.hpp"
#include "engine/base/json.hpp"
#include "items/item_data.hpp"

#include <array>
#include <optional>
#include <string>
#include <vector>

// One settings key and its value (the permanent items' flags).
struct ItemPrefs {
    std::string ItemName;
    int ItemPref = 0;
};

struct SaveData {
    static constexpr int SlotCount = 3; // slots 0..2
    static constexpr int StoryCount = 7;
    // The settings keys of the permanent items, in the order of ItemName::PERSISTENCE_STATE.
    static constexpr std::array<const char*, 6> PersistenceNames{
        "Technique", "Charisma", "Sales", "Leadership", "MahjongPower", "Dissatisfaction"};

    CharacterStatus PlayerData;
    std::vector<CharacterData> CharactersData;
    // None: the slot keeps no date (loading it keeps the current date).
    std::optional<DayDate> Day = DayDate(DayData::DayDataStateNum);
    // None: no inventory (loading it leaves the item file alone).
    std::optional<ItemDataJson> Item = ItemDataJson{};
    std::vector<ItemPrefs> EternalItemUsed;
    std::vector<ItemPrefs> EternalItemPurchased;
    std::string Dispatch;
    int MahjongWon = 0;
    int Number = 0;
    std::array<int, StoryCount> StoryData{};
    int IbeFirstMeet = 0;
    int CharacterReleaseCount = 0;
    int TsawaAddPhoneFlg = 0;
    // The debt remembered at the last repayment ("LastMonthDebt"); written after the fields
    // above, and read as 0 from older files.
    int LastMonthDebt = 0;
    // The seasonal and milestone scenes played ("SeasonScenes"); "{}" from older files.
    std::string SeasonScenes = "{}";

    // Both item lists hold the six names with value 0.
    SaveData();

    // The slot's form after reading: a date without a year slot and an empty inventory become none.
    void Normalise();
};

struct SaveDataList {
    std::vector<SaveData> saveDatas; // in the order each slot was first saved
    int CanSaveNum = 10;             // always written as 10, never read
};

void to_json(eng::Json& j, const ItemPrefs& p);
void from_json(const eng::Json& j, ItemPrefs& p);
void to_json(eng::Json& j, const SaveData& s);
void from_json(const eng::Json& j, SaveData& s);
void to_json(eng::Json& j, const SaveDataList& list);
// Slots that are damaged, numbered outside 0..2 or repeat an earlier slot's number are left
// out with a warning.
void from_json(const eng::Json& j, SaveDataList& list);
