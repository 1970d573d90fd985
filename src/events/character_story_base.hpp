#pragma once
// Base of the side characters' arcs: the scene operations their chapters are made of. Every
// scene plays with the whole cast shown and the arc's character as the event character.
#include "dialogue/choice_modal_controller.hpp"
#include "dialogue/dialog_box_controller.hpp"
#include "dialogue/event_character_modal_controller.hpp"
#include "dialogue/event_modal_controller.hpp"
#include "events/story_data_base.hpp"
#include "items/item_name.hpp"

#include <string>
#include <utility>

class CharacterStoryBase : public StoryDataBase {
public:
    using PEOPLE_NUM = EventCharacterModalController::PEOPLE_NUM;

    STORY_STATE ThisState = MainStoryData::Ichi;
    std::string ThisName;

    // The script, then the default chapter end with `endAction`.
    template <class T>
    void TalkEvent(T storyState, eng::Action endAction) {
        EventModalController::Load(
            GetPath(storyState),
            [this, endAction = std::move(endAction)] { DefaultEventEndProcess(endAction); }, ThisName,
            PEOPLE_NUM::All);
    }
    // The script, then a message with `dialogText`, then the default chapter end.
    template <class T>
    void DialogTalkEvent(T storyState, std::string dialogText, eng::Action endAction) {
        EventModalController::Load(
            GetPath(storyState),
            [this, dialogText = std::move(dialogText), endAction = std::move(endAction)] {
                DialogBoxController::Load(dialogText,
                                          [this, endAction] { DefaultEventEndProcess(endAction); });
            },
            ThisName, PEOPLE_NUM::All);
    }
    // The script, then the choice window with `choiceDict`.
    template <class T>
    void TalkChoiceEvent(T storyState, ChoiceModalController::ChoiceTable choiceDict) {
        EventModalController::Load(
            GetPath(storyState),
            [choiceDict = std::move(choiceDict)] {
                ChoiceModalController::Load(choiceDict, PEOPLE_NUM::All);
            },
            ThisName, PEOPLE_NUM::All);
    }

    // Behind a fade: close the cast, `endAction`, complete the chapter, and the turn checks
    // with the half-day spent.
    void DefaultEventEndProcess(eng::Action endAction);
    // The character joins the company: a message, then behind a fade the new member built
    // from the character record asset at `statusDataPath`, the chapter completed and the checks.
    void JoiningEventEndProcess(std::string statusDataPath);
    // Adds the member described by the record asset to the roster and the company. False when
    // the asset is missing or not a record.
    bool JoinCompany(const std::string& statusDataPath);

    static ItemName GetItemName(ItemName::ITEM_TYPE type, ItemName::DISPOSABLE_STATE state);

private:
    void FinishChapter();
};
