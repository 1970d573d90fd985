/*
 * Moves a game's state between a SaveData record and the places where the running game keeps it:
 * settings keys, managers and files. Capture gathers the state, while Restore and Reset push a
 * record out through WriteKeys, Characters and the managers' own save calls. Those two follow a
 * fixed order in which the player and the roster are saved before InitInstance is called on their
 * managers.
 */
#include "saves/save_data_transfer.hpp"

#include "calendar/day_calendar.hpp"
#include "calendar/day_canvas_manager.hpp"
#include "characters/character_manager.hpp"
#include "characters/player_manager.hpp"
#include "engine/io/files.hpp"
#include "engine/io/prefs.hpp"
#include "frame/prefs_utility.hpp"
#include "items/item_manager.hpp"

#include <cstddef>

namespace {
int key(const std::string& name) {
    return eng::Prefs::getInt(name, 0);
}
} // namespace

// Expects the player and character managers to exist. The date and the items come from their live
// managers where those are present and from the stored files otherwise, so a save also works on a
// screen without them.
SaveData SaveDataTransfer::Capture(int number) {
    SaveData s;
    PlayerManager* player = PlayerManager::GetInstance();
    s.PlayerData = player->Mystatus;
    s.Dispatch = player->DispatchRank;
    // Just the CharacterData part of a roster entry goes into the slot; Characters builds a status
    // around it again on the way back.
    for (const CharacterStatus& c : CharacterManager::GetInstance()->CharacterStatuses)
        s.CharactersData.push_back(c.Mydata);
    if (DayCanvasManager::Instance)
        s.Day = DayCanvasManager::Instance->NowTime();
    else
        s.Day = DayCalendar::OrInit(DayCalendar::LoadToday());
    s.Item = ItemManager::Instance ? ItemManager::Instance->ItemData.ToJson()
                                   : ::ItemData(ItemManager::JsonDataPath).ToJson();
    for (ItemPrefs& p : s.EternalItemUsed)
        p.ItemPref = key(p.ItemName);
    for (ItemPrefs& p : s.EternalItemPurchased)
        p.ItemPref = key(p.ItemName);
    s.MahjongWon = key(PrefsKey::Mahjong);
    s.Number = number;
    for (std::size_t i = 0; i < StoryKeys.size(); ++i)
        s.StoryData[i] = key(StoryKeys[i]);
    s.IbeFirstMeet = key(PrefsKey::IbeFirstMeet);
    s.CharacterReleaseCount = key(PrefsKey::CharacterRemove);
    s.TsawaAddPhoneFlg = key(PrefsKey::TsawaAddPhone);
    s.LastMonthDebt = key(PrefsKey::LastMonthDebt);
    s.SeasonScenes = eng::Prefs::getString(PrefsKey::SeasonScenes, "{}");
    return s;
}

void SaveDataTransfer::WriteKeys(const SaveData& slot) {
    // The purchased list is written second, so where a name stands in both lists its purchased
    // value is the one that stays.
    for (const auto* list : {&slot.EternalItemUsed, &slot.EternalItemPurchased})
        for (const ItemPrefs& p : *list)
            eng::Prefs::setInt(p.ItemName, p.ItemPref);
    for (std::size_t i = 0; i < StoryKeys.size(); ++i)
        eng::Prefs::setInt(StoryKeys[i], slot.StoryData[i]);
    eng::Prefs::setInt(PrefsKey::IbeFirstMeet, slot.IbeFirstMeet);
    eng::Prefs::setInt(PrefsKey::CharacterRemove, slot.CharacterReleaseCount);
    eng::Prefs::setInt(PrefsKey::TsawaAddPhone, slot.TsawaAddPhoneFlg);
    eng::Prefs::setInt(PrefsKey::Mahjong, slot.MahjongWon);
    eng::Prefs::setInt(PrefsKey::LastMonthDebt, slot.LastMonthDebt);
    eng::Prefs::setString(PrefsKey::SeasonScenes, slot.SeasonScenes);
}

std::vector<CharacterStatus> SaveDataTransfer::Characters(const SaveData& slot) {
    std::vector<CharacterStatus> list;
    for (const CharacterData& d : slot.CharactersData)
        list.emplace_back(d, false);
    return list;
}

void SaveDataTransfer::Restore(const SaveData& slot) {
    const std::vector<CharacterStatus> characters = Characters(slot);
    WriteKeys(slot);
    PlayerManager::GetInstance()->LoadData(slot.PlayerData, slot.Dispatch);
    // A date of another length is passed over like a missing one, and the current date stays.
    if (slot.Day && slot.Day->size() == DayData::DayDataStateNum) {
        if (DayCanvasManager::Instance)
            DayCanvasManager::Instance->SaveDataLoad(slot.Day);
        else
            DayCalendar::SaveToday(*slot.Day);
    }
    CharacterManager::GetInstance()->SaveCharacterData(characters);
    ItemManager::LoadItem(slot.Item ? &*slot.Item : nullptr);
    // Saving comes before InitInstance, which forgets the manager and with it whatever was loaded
    // but not yet written.
    PlayerManager::GetInstance()->SavePlayerData();
    PlayerManager::InitInstance();
    CharacterManager::InitInstance();
    if (DayCanvasManager::CreateNonPlayerInit) DayCanvasManager::CreateNonPlayerInit();
}

void SaveDataTransfer::Reset(SaveData record) {
    const std::vector<CharacterStatus> characters = Characters(record);
    WriteKeys(record);
    // Comes after WriteKeys, which has just set the tutorial key from StoryData, 0 in a new
    // record; the other way round the 3 would be lost.
    eng::Prefs::setInt(PrefsKey::Tutorial, 3);
    // Recruitments done belong to the game too: a new game starts with none.
    eng::Prefs::setInt(PrefsKey::EmployeeRicruit, 0);
    // Changed before LoadData takes the record, so that the SavePlayerData call below writes this
    // role and money.
    record.PlayerData.Mydata.Role = 1;
    record.PlayerData.Mydata.Money = PlayerDataController::DefaultMoney;
    record.Dispatch.clear();
    PlayerManager::GetInstance()->LoadData(record.PlayerData, record.Dispatch);
    // No date: without a day file the next start begins at the first morning.
    if (const auto file = eng::DataFolder::resolve(DayCalendar::FilePath)) eng::files::remove(*file);
    CharacterManager::GetInstance()->SaveCharacterData(characters);
    // An empty inventory, written as such (a missing one would leave the old file).
    const ItemDataJson noItems;
    ItemManager::LoadItem(record.Item ? &*record.Item : &noItems);
    PlayerManager::GetInstance()->SavePlayerData();
    PlayerManager::InitInstance();
    CharacterManager::InitInstance();
}
