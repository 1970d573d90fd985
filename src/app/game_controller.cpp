/*
 * Brings up the main game screen in two stages. Loaded starts the loads of the calendar, field and
 * menu, then adds the managers to its own object; the load callbacks run in later frames and count
 * on those managers. The calendar's callback adds the event manager and, after the tutorial, asks
 * for an event check, while the field's callback opens the building buttons or requests the
 * tutorial's story event.
 */
#include "app/game_controller.hpp"

#include "calendar/day_canvas_controller.hpp"
#include "calendar/day_canvas_manager.hpp"
#include "company/dispatch_manager.hpp"
#include "dialogue/damage_notice.hpp"
#include "dialogue/event_modal_manager.hpp"
#include "engine/base/log.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"
#include "events/confirm_event_manager.hpp"
#include "events/main_story_manager.hpp"
#include "field/building_move_manager.hpp"
#include "field/field_manager.hpp"
#include "frame/scene_manager.hpp"
#include "frame/sound_manager.hpp"
#include "goals/purpose_button.hpp"
#include "items/item_manager.hpp"
#include "menus/menu_button_controller.hpp"

#include <algorithm>

namespace {
// Without a MainStoryManager this is false, so callers treat the arc as still running.
bool storyEnded(MainStoryData::STORY_STATE state) {
    return MainStoryManager::Instance && MainStoryManager::Instance->IsEndStory(state);
}

// Callback A: the calendar strip has loaded.
void OnCalendarLoaded(eng::Handle<GameController> self) {
    // The game screen may be gone by the time the calendar has loaded; the handle is then empty
    // and nothing more is done.
    GameController* game = self.get();
    if (!game) return;
    game->object().addComponent<ConfirmEventManager>();
    if (PurposeButton::Instance) PurposeButton::Instance->RequestCheck();
    DayCanvasManager* calendar = DayCanvasManager::Instance;
    if (calendar) calendar->DrawText();
    // Every data file has been read by now.
    DamageNotice::Show();

    if (!storyEnded(MainStoryData::Tutorial)) {
        // During the tutorial the building list is hidden, and the return skips both the date
        // change and the event check below.
        if (BuildingMoveManager::Instance) BuildingMoveManager::Instance->ChangeActive(false);
        return;
    }
    if (calendar) {
        const DayDate now = calendar->NowTime();
        // The very first half-day of a game is spent before the first check: on to Tuesday morning.
        if (std::all_of(now.begin(), now.end(), [](const DayData& d) { return d.Num == 0; })) {
            // A game under way has some Num other than 0, so opening this screen again does not
            // skip time twice.
            calendar->NextTime({});
            calendar->NextTime({});
            // The strip was drawn above with the old date, so it is drawn again.
            calendar->DrawText();
        }
    }
    // Requested last, so that the check sees the date after any skip.
    if (ConfirmEventManager::Instance) ConfirmEventManager::Instance->RequestCheckEvent(false);
}

// Callback B: the field has loaded.
void OnFieldLoaded() {
    if (storyEnded(MainStoryData::Tutorial)) {
        if (BuildingMoveManager::Instance) BuildingMoveManager::Instance->ChangeBuildingButtonActive(true);
        return;
    }
    if (MainStoryManager::Instance)
        MainStoryManager::Instance->StoryData->RequestStoryEvent(MainStoryData::Tutorial, {});
}
} // namespace

void GameController::Load() {
    if (!SceneManager::Instance) return;
    SceneManager::Instance->Load(
        {SceneName, SceneData::Main, [] { eng::Log::info(std::string(SceneName) + "読み込み成功"); }});
}

void GameController::Loaded() {
    SetCanvasSortOrder(SORT_ORDER::Main);
    if (SoundManager::Instance) SoundManager::Instance->RequestBGM(SoundManager::BGM::MapBgm);

    // These only start loads; their callbacks run in later frames, after the managers below exist.
    eng::Handle<GameController> self(this);
    DayCanvasController::Load([self] { OnCalendarLoaded(self); });
    FieldManager::Load(FieldManager::Field, [] { OnFieldLoaded(); });
    MenuButtonController::Load({});

    object().addComponent<EventModalManager>();
    object().addComponent<ItemManager>();
    object().addComponent<MainStoryManager>();
    auto* dispatch = object().addComponent<DispatchManager>();
    // Needs the MainStoryManager added above: without it storyEnded is false, and dispatch would
    // stay off even for a player past the founding arc.
    dispatch->SetEnabled(storyEnded(MainStoryData::Founding));
}
