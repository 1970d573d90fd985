#include "field/company_collision.hpp"

#include "characters/player_manager.hpp"
#include "dialogue/dialog_box_controller.hpp"
#include "dialogue/dialogue_hooks.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"
#include "field/field_manager.hpp"

void CompanyCollision::RequestEnterEvent() {
    DialogueHooks::CallResetFieldTouch();
    if (PlayerManager::GetInstance()->Mystatus.Mydata.Daydata.empty()) {
        DialogBoxController::Load(ClosedText);
        return;
    }
    FieldManager::Load(FieldManager::CompanyField, [] {
        // The avatar stands at the floor's entrance.
        if (eng::Object* avatar = eng::World::find("Player"))
            avatar->transform().localPosition = {0, 0.8f, 0};
    });
}
