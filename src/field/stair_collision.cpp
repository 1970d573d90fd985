/*
 * Ends the current walk, then loads the field with a callback that puts the avatar at (0, 1.2, 0).
 */
#include "field/stair_collision.hpp"

#include "field/field_manager.hpp"
#include "field/touch_game_panel.hpp"

void StairCollision::RequestEnterEvent(eng::Object&) {
    if (TouchGamePanel::Instance) TouchGamePanel::Instance->ResetEvent();
    FieldManager::Load(FieldManager::Field, [] { TouchGamePanel::PlaceAvatar({0, 1.2f, 0}); });
}
