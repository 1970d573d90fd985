/*
 * Connects the game's classes to the engine and then opens the first screen. Controllers and plain
 * layout components are registered under names, and between them static hooks are filled through
 * which the calendar, dialogue, goals, character and company code get answers from elsewhere in
 * the game. The hooks written out here look their managers up when called, so they can be set long
 * before those managers exist. Start depends on its order: error log, settings, registration,
 * network switch, and the boot screen last.
 */
#include "app/game_boot.hpp"

#include "app/game_controller.hpp"
#include "app/settings_check.hpp"
#include "calendar/day_canvas_controller.hpp"
#include "calendar/day_canvas_manager.hpp"
#include "characters/character_manager.hpp"
#include "characters/player_manager.hpp"
#include "company/dispatch_manager.hpp"
#include "company/phone_book_controller.hpp"
#include "company_screens/company_screens.hpp"
#include "diagnostics/data_editor_controller.hpp"
#include "diagnostics/error_log.hpp"
#include "dialogue/dialogue_hooks.hpp"
#include "dialogue/dialogue_screens.hpp"
#include "dialogue/save_failure_notice.hpp"
#include "engine/core/object.hpp"
#include "engine/core/statics.hpp"
#include "engine/io/network.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/screens.hpp"
#include "events/character_phone_event.hpp"
#include "events/confirm_player_work.hpp"
#include "events/goal_facts.hpp"
#include "events/main_story_manager.hpp"
#include "events/result_scene_controller.hpp"
#include "field/building_move_manager.hpp"
#include "field/create_non_player.hpp"
#include "field/field_manager.hpp"
#include "field/field_screens.hpp"
#include "field/point_to_destination.hpp"
#include "field/pulldowns_button.hpp"
#include "frame/adg_movie_manager.hpp"
#include "frame/fade_contorller.hpp"
#include "goals/purpose_button.hpp"
#include "goals/purpose_controller.hpp"
#include "item_screens/item_list_view_controller.hpp"
#include "item_screens/item_scroll_controller.hpp"
#include "menus/config_scene_controller.hpp"
#include "menus/menu_button_controller.hpp"
#include "menus/player_status_view.hpp"
#include "menus/player_view_controller.hpp"
#include "saves/game_carry_dialogs.hpp"
#include "start/name_input_modal_controller.hpp"
#include "start/root.hpp"
#include "start/splash_controller.hpp"
#include "start/title_controller.hpp"
#include "stories/founding_story.hpp"
#include "stories/ibe_story.hpp"
#include "stories/mentor_stories.hpp"
#include "stories/tutorial_story.hpp"
#include "stories/yhisa_story.hpp"
#include "ui/layout_types.hpp"

// Start reads this once, so it has to be set before Start is called to take effect there.
bool GameBoot::Offline = false;

namespace {
// Puts the switch back with the engine's reset, so that one offline run does not carry over into
// the next run in the same process, as when tests start the game repeatedly.
eng::OnReset reset{[] { GameBoot::Offline = false; }};
} // namespace

void GameBoot::RegisterScreens() {
    using eng::ScreenRegistry;
    ScreenRegistry::registerController<Root>("Root");
    ScreenRegistry::registerController<SplashController>("Splash");
    ScreenRegistry::registerController<TitleController>("Title");
    TitleController::LoadGame = [] { GameController::Load(); };
    ScreenRegistry::registerController<NameInputModalController>(NameInputModalController::SceneName);
    ScreenRegistry::registerController<GameController>(GameController::SceneName);
    ScreenRegistry::registerController<FadeContorller>(FadeContorller::SceneName);
    ScreenRegistry::registerController<MenuButtonController>(MenuButtonController::SceneName);
    ScreenRegistry::registerController<DayCanvasController>(DayCanvasController::SceneName);
    // The player's data is read at each call, so the wallet holds the money and debt of that
    // moment, not those at registration.
    DayCanvasController::ReadWallet = [] {
        const CharacterData& me = PlayerManager::GetInstance()->Mystatus.Mydata;
        return DayCanvasController::Wallet{me.Money, me.Debt};
    };
    DialogueScreens::Register();
    SaveFailureNotice::Register();
    GameCarryDialogs::Register();
    // Each control is checked on its own: when only one of the two exists, that one is still
    // switched.
    DialogueHooks::MapControlsActive = [](bool show) {
        if (PurposeButton::Instance) PurposeButton::Instance->ChangeActive(show);
        if (BuildingMoveManager::Instance) BuildingMoveManager::Instance->ChangeActive(show);
    };
    DialogueHooks::EventModalShown = [](bool up) { MenuButtonController::EventModalFlg = up; };
    // Without a FieldManager the answer is true. Only an existing manager that shows a field other
    // than Field makes it false.
    DialogueHooks::OnTownMap = [] {
        return !FieldManager::Instance || FieldManager::Instance->FieldNameState == FieldManager::Field;
    };
    FieldScreens::Register();
    DayCanvasManager::CreateNonPlayerInit = [] { CreateNonPlayer::Init(); };
    ResultSceneController::Register();
    TutorialStory::Register();
    PurposeCheck::AddTurnFacts = GoalFacts::Add;
    // The manager is asked only when both it and its StoryData exist; otherwise the saved progress
    // is compared with the arc's chapter total. With a total of 1, a saved 0 means not ended and a
    // saved 1 means ended. Both ways must keep giving the same answer, or the result would change
    // with the screen that is open.
    CharacterManager::FoundingEnded = [] {
        if (MainStoryManager::Instance && MainStoryManager::Instance->StoryData)
            return MainStoryManager::Instance->IsEndStory(MainStoryData::Founding);
        // Without the game screen's registry, the rule it applies: the arc's chapters are done.
        return MainStoryData::GetSaveData(MainStoryData::Founding) >=
               MainStoryData::ChapterTotal(MainStoryData::Founding);
    };
    // The state crosses over as a plain int, so renumbering the values GetBossState returns
    // changes what DispatchManager receives.
    DispatchManager::BossState = [] { return static_cast<int>(ConfirmPlayerWork::GetBossState()); };
    FoundingStory::Register();
    MentorStories::Register();
    IbeStory::Register();
    YhisaStory::Register();
    ScreenRegistry::registerController<PurposeController>(PurposeController::SceneName);
    ScreenRegistry::registerController<ItemScrollController>(ItemScrollController::SceneName);
    ScreenRegistry::registerController<ItemListViewController>(ItemListViewController::Myname);
    ScreenRegistry::registerController<PlayerViewController>(PlayerViewController::Myname);
    ScreenRegistry::registerController<ConfigSceneController>(ConfigSceneController::Myname);
    ScreenRegistry::registerController<DataEditorController>(DataEditorController::Myname);
    PhoneBookController::Register();
    LayoutTypes::Plain<CharacterPhoneEvent>("CharacterPhoneEvent");
    CompanyScreens::Register();

    // These names are plain strings, not derived from the classes. Renaming a class leaves its
    // string as it was, and a changed string no longer matches whatever still asks for the old
    // name.
    LayoutTypes::Plain<AwakeBeforeRoot>("AwakeBeforeRoot");
    LayoutTypes::Plain<ADGMovieManager>("ADGMovieManager");
    LayoutTypes::Plain<BeforeRootScene>("BeforeRootScene");
    LayoutTypes::Plain<FieldManager>("FieldManager");
    LayoutTypes::Plain<BuildingMoveManager>("BuildingMoveManager");
    LayoutTypes::Plain<PulldownsButton>("PulldownsButton");
    LayoutTypes::Plain<PointToDestination>("PointToDestination");
    LayoutTypes::Plain<PurposeButton>("PurposeButton");
    LayoutTypes::Plain<PlayerStatusView>("PlayerStatusView");
}

void GameBoot::Start() {
    // Installed first, so that the steps below already run with the error log in place.
    ErrorLog::Install();
    // Runs before any screen can read a setting, so that values out of range are already replaced
    // or removed by then.
    SettingsCheck::Run();
    RegisterScreens();
    // Set before the boot screen is requested, so that the first screen already finds the network
    // unreachable. When Offline is false the engine's own setting is left alone.
    if (Offline) eng::Network::setReachable(false);
    // Comes last because the boot screen and those it brings up need the registrations above.
    eng::Screens::loadAsync(BootScene);
}
