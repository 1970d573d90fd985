/*
 * Hands the automation driver a set of callbacks that look into the running game. Busy conditions
 * report a load or a fade in progress, wait conditions report points where the game stands until
 * the player acts, and state providers each return one named part of the game as JSON. The
 * callbacks here look their managers up when they run, so registering them does not need the
 * managers to exist yet. The field and the dialogue add their own entries at the end.
 */
#include "app/game_automation.hpp"

#include "calendar/day_canvas_manager.hpp"
#include "characters/character_manager.hpp"
#include "characters/character_status.hpp"
#include "characters/player_manager.hpp"
#include "diagnostics/error_log.hpp"
#include "dialogue/dialogue_automation.hpp"
#include "engine/automation/driver.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/widgets/button.hpp"
#include "events/confirm_event_manager.hpp"
#include "events/result_scene_controller.hpp"
#include "field/field_automation.hpp"
#include "frame/fade_contorller.hpp"
#include "frame/scene_manager.hpp"
#include "items/item_manager.hpp"
#include "start/name_input_modal_controller.hpp"
#include "start/title_controller.hpp"
#include "stories/tutorial_story.hpp"

#include <string>
#include <vector>

namespace {
eng::Json dateJson() {
    if (!DayCanvasManager::Instance) return nullptr;
    eng::Json j = DayCanvasManager::Instance->NowTime();
    return j;
}

// The title waits only once its next button has a listener and can be pressed; a press before that
// would reach nobody.
bool titleWaiting() {
    for (TitleController* title : eng::World::findComponents<TitleController>())
        if (title->nextButton && title->nextButton->onClick.listenerCount() > 0 &&
            title->nextButton->interactable())
            return true;
    return false;
}
} // namespace

void GameAutomation::Register(eng::Driver& driver) {
    driver.addBusyCondition("loading",
                            [] { return SceneManager::Instance && SceneManager::Instance->IsLoading(); });
    driver.addBusyCondition("fade", [] { return FadeContorller::drawFadeFlg; });

    driver.addWaitCondition("title", titleWaiting);
    // The name entry waits for the player whether or not 決定 can be pressed: a blank name waits
    // for typing.
    driver.addWaitCondition("name entry", [] {
        NameInputModalController* entry = NameInputModalController::Current();
        // Once touched is set the wait is over, even while the entry is still the current one.
        return entry && !entry->touched;
    });
    driver.addWaitCondition("half-day", [] {
        return ConfirmEventManager::Instance && ConfirmEventManager::Instance->PlayerTurn;
    });
    driver.addWaitCondition("tutorial walk", TutorialStory::WaitingForPlayer);
    driver.addWaitCondition("result", [] {
        for (ResultSceneController* result : eng::World::findComponents<ResultSceneController>())
            if (result->closeButton && result->closeButton->interactable()) return true;
        return false;
    });

    driver.addStateProvider("date", dateJson);
    driver.addStateProvider("player", []() -> eng::Json {
        // GetInstance is reached only when an instance is already there; before that the state
        // prints as null.
        if (!PlayerManager::HasInstance()) return nullptr;
        return PlayerManager::GetInstance()->Mystatus;
    });
    driver.addStateProvider("roster", []() -> eng::Json {
        if (!CharacterManager::HasInstance()) return nullptr;
        return CharacterManager::GetInstance()->Snapshot();
    });
    driver.addStateProvider("items", []() -> eng::Json {
        if (!ItemManager::Instance) return nullptr;
        return ItemManager::Instance->Snapshot();
    });
    driver.addStateProvider("scenes", []() -> eng::Json {
        // The array exists before SceneManager is looked for, so without one the answer is an
        // empty list, not null as for the other providers here.
        eng::Json names = eng::Json::array();
        if (SceneManager::Instance)
            for (const SceneData& s : SceneManager::Instance->sceneList)
                names.push_back(s.Name);
        return names;
    });

    driver.addStateProvider("errorLog", []() -> eng::Json {
        if (!ErrorLog::Installed()) return nullptr;
        return ErrorLog::Snapshot();
    });

    FieldAutomation::Register(driver);

    DialogueAutomation::Register(driver);
}
