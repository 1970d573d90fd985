#include "menus/player_view_controller.hpp"

#include "dialogue/dialogue_hooks.hpp"
#include "dialogue/dialogue_screens.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/widgets/button.hpp"
#include "menus/player_status_view.hpp"

void PlayerViewController::Load(eng::Action act) {
    SceneController::SwitchUpdate(false, nullptr);
    DialogueScreens::Open(Myname, std::move(act));
}

void PlayerViewController::Loaded() {
    view_ = object().getComponentInChildren<PlayerStatusView>(true);
    if (eng::Object* o = object().findChild("Canvas/Panel/CloseButton"))
        if (auto* b = o->getComponent<eng::Button>()) {
            eng::Object* self = &object();
            b->onClick.addListener([self] { self->setActive(false); });
        }
    // Opened from the action menu without Load: the screens below pause all the same.
    SceneController::SwitchUpdate(false, this);
    Shown();
}

void PlayerViewController::onEnable() {
    // The first showing is handled by Loaded, once the screen is complete.
    if (view_) {
        SceneController::SwitchUpdate(false, this);
        Shown();
    }
}

void PlayerViewController::onDisable() {
    SceneController::SwitchUpdate(true, nullptr);
    DialogueHooks::CallFieldCameraActive(true);
}

void PlayerViewController::Shown() {
    DialogueHooks::CallFieldCameraActive(false);
    if (view_) view_->Initalize();
}
