#include "app/game_boot.hpp"

#include "app/game_controller.hpp"
#include "app/settings_check.hpp"
#include "calendar/day_canvas_controller.hpp"
#include "dialogue/dialogue_screens.hpp"
#include "engine/core/object.hpp"
#include "engine/core/statics.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/screens.hpp"
#include "events/result_scene_controller.hpp"
#include "field/building_move_manager.hpp"
#include "field/field_manager.hpp"
#include "field/field_screens.hpp"
#include "field/point_to_destination.hpp"
#include "field/pulldowns_button.hpp"
#include "frame/fade_contorller.hpp"
#include "frame/name_input_modal_controller.hpp"
#include "frame/root.hpp"
#include "frame/splash_controller.hpp"
#include "frame/title_controller.hpp"
#include "goals/purpose_button.hpp"
#include "goals/purpose_controller.hpp"
#include "menus/menu_button_controller.hpp"

bool GameBoot::Offline = false;

namespace {
eng::OnReset reset{[] { GameBoot::Offline = false; }};

template <class T>
void layoutComponent(const char* type) {
    eng::Layout::registerComponent(type,
                                   [](eng::Object& object, const eng::Json&) { object.addComponent<T>(); });
}
} // namespace

void GameBoot::RegisterScreens() {
    using eng::ScreenRegistry;
    ScreenRegistry::registerController<Root>("Root");
    ScreenRegistry::registerController<SplashController>("Splash");
    ScreenRegistry::registerController<TitleController>("Title");
    ScreenRegistry::registerController<NameInputModalController>(NameInputModalController::SceneName);
    ScreenRegistry::registerController<GameController>(GameController::SceneName);
    ScreenRegistry::registerController<FadeContorller>(FadeContorller::SceneName);
    ScreenRegistry::registerController<MenuButtonController>(MenuButtonController::SceneName);
    ScreenRegistry::registerController<DayCanvasController>(DayCanvasController::SceneName);
    DialogueScreens::Register();
    FieldScreens::Register();
    ResultSceneController::Register();
    ScreenRegistry::registerController<PurposeController>(PurposeController::SceneName);

    layoutComponent<AwakeBeforeRoot>("AwakeBeforeRoot");
    layoutComponent<BeforeRootScene>("BeforeRootScene");
    layoutComponent<FieldManager>("FieldManager");
    layoutComponent<BuildingMoveManager>("BuildingMoveManager");
    layoutComponent<PulldownsButton>("PulldownsButton");
    layoutComponent<PointToDestination>("PointToDestination");
    layoutComponent<PurposeButton>("PurposeButton");
}

void GameBoot::Start() {
    SettingsCheck::Run();
    RegisterScreens();
    eng::Screens::loadAsync(BootScene);
}
