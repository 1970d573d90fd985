#include "menus/menu_button_controller.hpp"

#include "engine/object.hpp"
#include "engine/statics.hpp"
#include "engine/widgets/button.hpp"
#include "events/main_story_manager.hpp"
#include "field/building_move_manager.hpp"
#include "frame/scene_manager.hpp"
#include "frame/sound_manager.hpp"

bool MenuButtonController::EventModalFlg = false;

namespace {
eng::OnReset reset{[] { MenuButtonController::EventModalFlg = false; }};
}

void MenuButtonController::Load(eng::Action successAction) {
    if (!SceneManager::Instance) return;
    SceneManager::Instance->Load({SceneName, SceneData::Add, std::move(successAction)});
}

void MenuButtonController::Loaded() {
    SetCanvasSortOrder(SORT_ORDER::UI);
    canvas = object().findChild("Canvas");
    if (canvas && !canvas->children().empty()) {
        const auto& buttons = canvas->children().front()->children();
        for (int i = 0; i < ButtonStateNum && i < int(buttons.size()); ++i)
            button[i] = buttons[i]->getComponent<eng::Button>();
    }
    SetButtonAction(Home, [this] { SettingInteractable(); });

    const bool tutorialDone =
        MainStoryManager::Instance && MainStoryManager::Instance->IsEndStory(MainStoryData::Tutorial);
    if (!tutorialDone) {
        SetCanvasActive(false);
        EventModalFlg = true;
    }
    loaded_ = true;
}

void MenuButtonController::update(float) {
    if (!loaded_ || !canvas) return;
    if (canvas->activeSelf() == EventModalFlg) SetCanvasActive(!EventModalFlg);
}

void MenuButtonController::SetButtonAction(BUTTON_STATE state, eng::Action action) {
    eng::Button* b = button[state];
    if (!b) return;
    b->onClick.addListener([this, action] {
        SetButtonInteractable(false);
        if (action) action();
    });
}

void MenuButtonController::SetButtonInteractable(bool flg) {
    for (eng::Button* b : button)
        if (b) b->setInteractable(flg);
}

void MenuButtonController::SettingInteractable() {
    if (SoundManager::Instance) SoundManager::Instance->RequestSE(SoundManager::SE::Button);
    if (BuildingMoveManager::Instance) BuildingMoveManager::Instance->RequestHiddenPullDownButton();
    for (const auto& ui : uiList)
        if (eng::Object* o = ui.get()) o->setActive(false);
    SetButtonInteractable(true);
}

void MenuButtonController::SetCanvasActive(bool flg) {
    if (canvas) canvas->setActive(flg);
}
