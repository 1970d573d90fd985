/*
 * Runs the menu bar: it binds the five buttons to their actions, opens two pull-down menus and
 * toggles full screens. A tap first disables all five buttons, and the action behind it enables
 * them again through SettingInteractable, which also closes whatever the bar has open. Actions
 * that toggle something must therefore read its state before that call. Screens opened from the
 * bar are kept in uiList and reused. EventModalFlg, a static flag, decides in update whether the
 * bar is visible.
 */
#include "menus/menu_button_controller.hpp"

#include "calendar/day_canvas_manager.hpp"
#include "characters/character_manager.hpp"
#include "company_screens/employee_ricruit.hpp"
#include "dialogue/dialog_box_controller.hpp"
#include "engine/core/object.hpp"
#include "engine/core/statics.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/screens.hpp"
#include "engine/ui/widgets/button.hpp"
#include "events/main_story_manager.hpp"
#include "field/building_move_manager.hpp"
#include "field/company_data_pull_down.hpp"
#include "field/pulldown_controller.hpp"
#include "frame/frame_hooks.hpp"
#include "frame/scene_manager.hpp"
#include "frame/sound_manager.hpp"
#include "goals/purpose_controller.hpp"

// Static, so it does not belong to one bar; the reset hook below returns it to false.
bool MenuButtonController::EventModalFlg = false;

namespace {
eng::OnReset reset{[] { MenuButtonController::EventModalFlg = false; }};

// The bar may load before the story manager of the game screen exists; the progress is in the
// settings store either way.
bool storyEnded(MainStoryData::STORY_STATE state) {
    if (MainStoryManager::Instance) return MainStoryManager::Instance->IsEndStory(state);
    const MainStoryData data;
    return data.IsEndStory(state);
}
} // namespace

// Both are defined here because the header only forward-declares EmployeeRicruit, and destroying
// the unique_ptr to it needs the complete type.
MenuButtonController::MenuButtonController() = default;
MenuButtonController::~MenuButtonController() = default;

void MenuButtonController::Load(eng::Action successAction) {
    // Without a scene manager nothing is loaded and successAction is not run.
    if (!SceneManager::Instance) return;
    SceneManager::Instance->Load({SceneName, SceneData::Add, std::move(successAction)});
}

void MenuButtonController::Loaded() {
    SetCanvasSortOrder(SORT_ORDER::UI);
    canvas = object().findChild("Canvas");
    eng::Object* bar = canvas && !canvas->children().empty() ? canvas->children().front() : nullptr;
    if (bar) {
        if (eng::Object* menu = bar->findChild("ActionMenu")) {
            actionPulldown = menu->getComponent<PulldownController>();
            // A component already on the object is kept and one is added only if none is there, so
            // the menu does not end up with two.
            if (!actionPulldown) actionPulldown = menu->addComponent<PulldownController>();
        }
        if (eng::Object* menu = bar->findChild("CompanyMenu")) {
            companyDataPull = menu->getComponent<CompanyDataPullDown>();
            if (!companyDataPull) companyDataPull = menu->addComponent<CompanyDataPullDown>();
            const auto find = [menu](const char* name) -> eng::Button* {
                eng::Object* o = menu->findChild(name);
                return o ? o->getComponent<eng::Button>() : nullptr;
            };
            companyDataPull->employeeRecruit = find("Recruit");
            companyDataPull->company = find("Company");
            companyDataPull->hierarchy = find("Hierarchy");
            companyDataPull->onRecruit = [this] { RecruitInfo(); };
            companyDataPull->onCompany = [this] { ViewCompanyInfo(); };
            companyDataPull->onHierarchy = [this] { ViewCompanyHierarchy(); };
            companyDataPull->DontLook();
        }
        if (actionPulldown) actionPulldown->companyPull = companyDataPull;
    }
    // The list is passed by address, so screens added to uiList later are visible through the same
    // pointer.
    if (actionPulldown) actionPulldown->Initialize(&uiList);

    if (bar) {
        // The buttons are taken by position: the bar's first five children must stand in
        // BUTTON_STATE order, and anything inserted before them would shift the mapping. A child
        // without a Button leaves a null entry, which the other methods skip.
        const auto& buttons = bar->children();
        for (int i = 0; i < ButtonStateNum && i < int(buttons.size()); ++i)
            button[i] = buttons[i]->getComponent<eng::Button>();
    }
    // Home has no screen of its own; closing everything is its whole action.
    SetButtonAction(Home, [this] { SettingInteractable(); });
    SetButtonAction(Action, [this] {
        // Read before SettingInteractable, which calls DontLook on this same pulldown. Look then
        // receives the state from before the tap.
        const bool looked = actionPulldown && actionPulldown->CheckLook();
        SettingInteractable();
        const auto [x, y] = ButtonPosition(Action);
        if (actionPulldown) actionPulldown->Look(looked, x, y);
    });
    // Until the founding is over the button asks for it; RequestFounding swaps the listener once
    // the story event reports back.
    if (storyEnded(MainStoryData::Founding))
        SettingInfomationButtonCompany();
    else
        SetButtonAction(Infomation, [this] { RequestFounding(); });
    SetButtonAction(Member, [this] { ToggleScreen(EmployeesView); });
    SetButtonAction(Setting, [this] { ToggleScreen(ConfigView); });

    // The flag is set along with hiding the canvas, since update would otherwise show the bar
    // again on its next run.
    if (!storyEnded(MainStoryData::Tutorial)) {
        SetCanvasActive(false);
        EventModalFlg = true;
    }
    loaded_ = true;
}

void MenuButtonController::update(float) {
    if (!loaded_ || !canvas) return;
    // Equal values mean a mismatch, because the canvas should be active exactly when the flag is
    // false. Canvas active with flag true hides it, canvas inactive with flag false shows it, and
    // the two mixed cases need no call.
    if (canvas->activeSelf() == EventModalFlg) SetCanvasActive(!EventModalFlg);
}

// The action has to reach SettingInteractable on each of its paths, at the latest in a callback,
// or the five buttons stay disabled. Listeners add up, so replacing an action means removing the
// old listener first.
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
    FrameHooks::CallResetFieldTouch();
    if (actionPulldown) actionPulldown->DontLook();
    if (BuildingMoveManager::Instance) BuildingMoveManager::Instance->RequestHiddenPullDownButton();
    if (companyDataPull) companyDataPull->DontLook();
    // Screens are hidden here, not destroyed, and entries whose object no longer exists are passed
    // over.
    for (const auto& ui : uiList)
        if (eng::Object* o = ui.get()) o->setActive(false);
    SetButtonInteractable(true);
    PurposeController::ActiveOff();
}

// Only adds a listener. A button that already carries the founding action must be emptied
// beforehand, as RequestFounding does.
void MenuButtonController::SettingInfomationButtonCompany() {
    eng::Button* b = button[Infomation];
    if (!b) return;
    b->setLabel(CompanyLabel);
    SetButtonAction(Infomation, [this] { ToggleCompanyMenu(); });
}

void MenuButtonController::SetCanvasActive(bool flg) {
    if (canvas) canvas->setActive(flg);
}

std::pair<float, float> MenuButtonController::ButtonPosition(BUTTON_STATE state) const {
    eng::Button* b = button[state];
    if (!b || !b->object().parent()) return {0, 0};
    // Example: a bar at x 0, y 1800, height 200 and a button at x 400, y 1800, width 200, height
    // 160 give x = 400 + 100 - 0 = 500 and y = 1900 - 1880 = 20, so the centre lies 20 above the
    // bar's middle.
    const eng::Rect r = b->object().canvasRect();
    const eng::Rect bar = b->object().parent()->canvasRect();
    return {r.x + r.width * 0.5f - bar.x, (bar.y + bar.height * 0.5f) - (r.y + r.height * 0.5f)};
}

void MenuButtonController::RequestFounding() {
    SettingInteractable();
    // One character with a Role above 0 is enough to go on.
    bool anyEmployee = false;
    for (const CharacterStatus& c : CharacterManager::GetInstance()->CharacterStatuses)
        anyEmployee = anyEmployee || c.Mydata.Role > 0;
    if (!anyEmployee) {
        DialogBoxController::Load(NoEmployeeText);
        return;
    }
    if (DayCanvasManager::Instance) {
        const DayDate now = DayCanvasManager::Instance->NowTime();
        // The size is tested first because the weekly entry may be absent; in that case the week
        // does not block the founding.
        if (int(now.size()) > DayData::Weekly && now[DayData::Weekly].Num == 3) {
            DialogBoxController::Load(LastWeekText);
            return;
        }
    }
    if (!MainStoryManager::Instance) return;
    MainStoryManager::Instance->StoryData->RequestStoryEvent(MainStoryData::Founding, [this] {
        // The founding listener goes before the company one is added; otherwise a single tap would
        // run both.
        if (eng::Button* b = button[Infomation]) b->onClick.removeAllListeners();
        SettingInfomationButtonCompany();
    });
}

void MenuButtonController::ToggleCompanyMenu() {
    if (!companyDataPull) {
        SettingInteractable();
        return;
    }
    // The height must be noted before SettingInteractable closes the menu. A menu lying below the
    // button's centre counts as closed and is opened; one above it was open and stays closed. With
    // y = 20, LookAt gets 280, and a menu noted at 280 is not reopened.
    const float noted = companyDataPull->PositionY();
    const auto [x, y] = ButtonPosition(Infomation);
    SettingInteractable();
    if (noted < y) companyDataPull->LookAt(x, y + CompanyMenuRise);
}

void MenuButtonController::ToggleScreen(const std::string& name) {
    eng::Object* found = nullptr;
    for (const auto& ui : uiList)
        if (eng::Object* o = ui.get(); o && o->name() == name) {
            found = o;
            break;
        }
    if (found) {
        // Noted before SettingInteractable, which hides every listed screen. Read afterwards it
        // would be false, and a second tap would reopen the screen instead of closing it.
        const bool shown = found->activeSelf();
        SettingInteractable();
        found->setActive(!shown);
        return;
    }
    // A name the registry does not know gets a message, and the buttons are enabled first because
    // no load callback will do it.
    if (!eng::ScreenRegistry::known(name) || !SceneManager::Instance) {
        SettingInteractable();
        DialogBoxController::LoadNotReady(name);
        return;
    }
    SceneManager::Instance->Load({name, SceneData::Add, [this, name] {
                                      // Runs before the new screen enters uiList, so it closes the
                                      // earlier screens but leaves the new one showing. The
                                      // buttons stay disabled until this point.
                                      SettingInteractable();
                                      // The screen is fetched by tag, but later taps look for it
                                      // by object name, so both must equal `name` for it to be
                                      // reused. Only the first match is listed.
                                      for (eng::Object* o : eng::World::findWithTag(name)) {
                                          uiList.emplace_back(o);
                                          break;
                                      }
                                  }});
}

// The bar keeps owning the object after the call, so a request still in progress does not lose it
// when this method returns.
void MenuButtonController::RecruitInfo() {
    SettingInteractable();
    if (!ricruit) ricruit = std::make_unique<EmployeeRicruit>();
    ricruit->RequestRecruit();
}

void MenuButtonController::ViewCompanyInfo() {
    ToggleScreen(CompanyInfoView);
}

void MenuButtonController::ViewCompanyHierarchy() {
    ToggleScreen(HierarchyView);
}
