/*
 * Takes an empty Daydata in the player's record to mean that there is no company yet and shows a
 * message; otherwise it loads the company floor and places the avatar from the load's callback.
 */
#include "field/company_collision.hpp"

#include "characters/player_manager.hpp"
#include "dialogue/dialog_box_controller.hpp"
#include "field/field_manager.hpp"
#include "field/touch_game_panel.hpp"

void CompanyCollision::RequestEnterEvent(eng::Object&) {
    if (TouchGamePanel::Instance) TouchGamePanel::Instance->ResetEvent();
    if (PlayerManager::GetInstance()->Mystatus.Mydata.Daydata.empty()) {
        DialogBoxController::Load(ClosedText);
        return;
    }
    // The avatar stands at the floor's entrance.
    FieldManager::Load(FieldManager::CompanyField, [] { TouchGamePanel::PlaceAvatar({0, 0.8f, 0}); });
}
