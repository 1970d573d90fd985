#include "events/confirm_event_manager.hpp"

#include "calendar/day_canvas_manager.hpp"
#include "calendar/day_data.hpp"
#include "characters/character_data.hpp"
#include "characters/player_manager.hpp"
#include "dialogue/event_character_modal_controller.hpp"
#include "dialogue/event_modal_manager.hpp"
#include "engine/handle.hpp"
#include "engine/prefs.hpp"
#include "engine/statics.hpp"
#include "frame/fade_contorller.hpp"
#include "frame/root.hpp"

ConfirmEventManager* ConfirmEventManager::Instance = nullptr;

namespace {
eng::OnReset reset{[] { ConfirmEventManager::Instance = nullptr; }};
}

void ConfirmEventManager::awake() {
    Instance = this;
    MorningWorkSkipFlg = eng::Prefs::getInt("Morning", 0) != 0;
    endCheckEvent = [this] { DefaultEndCheckEvent(); };
}

void ConfirmEventManager::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ConfirmEventManager::RequestCheckEvent(bool timeFlg) {
    PlayerTurn = false;
    if (EventModalManager::Instance) EventModalManager::Instance->EndEventActionQueue.clear();
    DayCanvasManager* calendar = DayCanvasManager::Instance;
    if (timeFlg && calendar) {
        calendar->NextTime({});
        calendar->DrawText();
    }
    Root::FirstAwake = false;

    // No event this turn: the half-day is the player's, unless the morning work is skipped.
    const bool morning = calendar && calendar->NowTime()[DayData::Time].Num == DayData::AM;
    if (MorningWorkSkipFlg && morning &&
        PlayerManager::GetInstance()->Mystatus.Mydata.Role == static_cast<int>(RoleState::Employee)) {
        RequestCheckEvent(true);
        return;
    }
    PlayerTurn = true;
}

void ConfirmEventManager::ChangeCheckEventAction(eng::Action changeAction) {
    if (EndFlg) return;
    endCheckEvent = [this, changeAction] {
        // Reassigning endCheckEvent destroys this closure, so the action is moved out first.
        eng::Action once = changeAction;
        endCheckEvent = [this] { DefaultEndCheckEvent(); };
        if (once) once();
    };
}

void ConfirmEventManager::DefaultEndCheckEvent() {
    eng::Handle<ConfirmEventManager> self(this);
    FadeContorller::Load(
        [self] {
            EventCharacterModalController::Unload(true);
            ConfirmEventManager* manager = self.get();
            if (manager && !manager->EndFlg) manager->RequestCheckEvent(true);
        },
        FadeContorller::Normal);
}
