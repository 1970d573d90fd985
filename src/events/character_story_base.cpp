#include "events/character_story_base.hpp"

#include "characters/character_data_controller.hpp"
#include "characters/character_manager.hpp"
#include "characters/player_manager.hpp"
#include "engine/base/log.hpp"
#include "engine/io/assets.hpp"
#include "events/confirm_event_manager.hpp"
#include "frame/fade_contorller.hpp"

void CharacterStoryBase::FinishChapter() {
    if (mainStoryData) mainStoryData->UpdateSaveData(ThisState, 1);
    // The chapter took the half-day.
    if (ConfirmEventManager::Instance) ConfirmEventManager::Instance->RequestCheckEvent(true);
}

void CharacterStoryBase::DefaultEventEndProcess(eng::Action endAction) {
    FadeContorller::Load(
        [this, endAction = std::move(endAction)] {
            EventCharacterModalController::Unload(true);
            if (endAction) {
                endAction();
                // An end action raises the player's abilities or spends money; it is stored
                // at once, or a quit before the next save would lose it.
                PlayerManager::GetInstance()->SavePlayerData();
            }
            FinishChapter();
        },
        FadeContorller::Normal);
}

void CharacterStoryBase::JoiningEventEndProcess(std::string statusDataPath) {
    DialogBoxController::Load(ThisName + "が社員になりました！", [this, path = std::move(statusDataPath)] {
        FadeContorller::Load(
            [this, path] {
                EventCharacterModalController::Unload(true);
                JoinCompany(path);
                FinishChapter();
            },
            FadeContorller::Normal);
    });
}

bool CharacterStoryBase::JoinCompany(const std::string& statusDataPath) {
    const auto text = eng::Assets::loadText(statusDataPath);
    const auto status = text ? CharacterDataController::GetCharacters(*text) : std::nullopt;
    if (!status) {
        eng::Log::error("社員データが読み込めません: " + statusDataPath);
        return false;
    }
    CharacterManager* roster = CharacterManager::GetInstance();
    const std::string name = status->Mydata.Name;
    // Names address characters, so someone already in the roster under this name is the one
    // who joins rather than a second record of the same name.
    if (!roster->Find(name)) {
        roster->CharacterStatuses.push_back(*status);
        roster->Save();
    }
    roster->AddCharacterToCompany(name);
    return true;
}

ItemName CharacterStoryBase::GetItemName(ItemName::ITEM_TYPE type, ItemName::DISPOSABLE_STATE state) {
    return ItemName(ItemName::TypeName(type), ItemName::StateName(state));
}
