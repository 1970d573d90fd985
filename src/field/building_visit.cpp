/*
 * Keeps no state of its own: it reads the open flags of the dialogue and fade controllers, drives
 * the closing fade, and adds up a script's money actions by parsing the text without running it.
 */
#include "field/building_visit.hpp"

#include "characters/player_manager.hpp"
#include "dialogue/choice_modal_controller.hpp"
#include "dialogue/dialog_box_controller.hpp"
#include "dialogue/event_character_modal_controller.hpp"
#include "dialogue/event_modal_controller.hpp"
#include "dialogue/speech_script.hpp"
#include "engine/io/assets.hpp"
#include "events/confirm_event_manager.hpp"
#include "frame/fade_contorller.hpp"

#include <algorithm>
#include <climits>
#include <optional>

bool BuildingVisit::Busy() {
    // One open window is enough. The choice window counts as open while its dictionary holds a
    // value, even an empty one.
    return EventCharacterModalController::ThisActive || EventModalController::drawEventModal ||
           ChoiceModalController::buttonDictionary.has_value() || DialogBoxController::Current() ||
           FadeContorller::drawFadeFlg;
}

void BuildingVisit::EndWithHalfDay() {
    FadeContorller::Load(
        [] {
            // The window goes first: closing it after the turn checks could also close a window
            // that those had opened.
            EventCharacterModalController::Unload(true);
            if (ConfirmEventManager::Instance) ConfirmEventManager::Instance->RequestCheckEvent(true);
        },
        FadeContorller::Normal);
}

int BuildingVisit::PendingPlayerMoney(const std::string& path) {
    const std::optional<std::string> text = eng::Assets::loadText(path);
    // A script that cannot be loaded counts as no change.
    if (!text) return 0;
    // The player tag stands in for the player's name, so no typed name can be mistaken for it.
    const SpeechScript script = SpeechScript::Parse(*text, {path, PlayerManager::PlayerTag, "", ""});
    // Summed in a wider type and clamped at the end: two actions of -2000000000 give -4000000000,
    // which comes back as INT_MIN instead of wrapping to a positive amount.
    long long total = 0;
    for (const SpeechScript::EndAction& a : script.endActions)
        if (a.kind == EventModalState::END_CHARA_EVENT_STATE::Money && a.name == PlayerManager::PlayerTag)
            total += a.amount;
    return int(std::clamp<long long>(total, INT_MIN, INT_MAX));
}
