/*
 * Runs the employee screen by joining parts that do their own work: the member list, the character
 * panel, the work button and the search and sort controls. awake finds these parts and wires them
 * to each other through callbacks, so a change made in the panel reaches the list and the heading.
 * Shown then resets the whole screen, first from Loaded and later from onEnable at every
 * reopening. The heading is shared: the list may replace it with its own text, and TextInit puts
 * the member count back.
 */
#include "company_screens/view_employee_controller.hpp"

#include "characters/character_manager.hpp"
#include "characters/player_manager.hpp"
#include "company/search_panel.hpp"
#include "company_screens/employees_list.hpp"
#include "company_screens/forcus_character.hpp"
#include "company_screens/order_by_list_button.hpp"
#include "company_screens/set_work_button.hpp"
#include "dialogue/dialogue_hooks.hpp"
#include "dialogue/dialogue_screens.hpp"
#include "engine/base/log.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/widgets/button.hpp"
#include "engine/ui/widgets/scroll_list.hpp"
#include "engine/ui/widgets/text.hpp"
#include "ui/layout_types.hpp"

#include <algorithm>

// Only a count strictly above the limit turns red: 5 of 5 stays plain, 6 of 5 has its 6 wrapped in
// the colour tag. The limit itself is never coloured.
std::string ViewEmployeeController::EmployeeCountText(int members, int limit) {
    const std::string n = std::to_string(members);
    return "社員人数  :  " + (members > limit ? "<color=#FF0000>" + n + "</color>" : n) + " / " +
           std::to_string(limit) + "人";
}

void ViewEmployeeController::awake() {
    eng::Object& self = object();
    list = self.getComponentInChildren<EmployeesList>(true);
    forcus_ = self.getComponentInChildren<ForcusCharacter>(true);
    setWorkButton_ = self.getComponentInChildren<SetWorkButton>(true);
    details = forcus_ ? &forcus_->object() : nullptr;
    view = self.findChild("Canvas/Sort");
    nonData = self.findChild("Canvas/Panel/NoData");
    setWork = setWorkButton_ ? &setWorkButton_->object() : nullptr;
    if (eng::Object* o = self.findChild("Canvas/Panel/EmployeeNum"))
        employeeNum = o->getComponent<eng::Text>();
    // The callbacks below are stored in other objects, so they hold handles and test get() at each
    // call. Once the target is gone they do nothing.
    eng::Handle<ViewEmployeeController> me(this);
    if (list) {
        // The template is moved into the list, which owns it from here. If it is missing, the
        // error is logged and the rest of the wiring still goes on.
        if (auto node = DialogueScreens::Template(Myname, ButtonTemplate))
            list->statusButton = std::move(*node);
        else
            eng::Log::error(std::string("ViewEmployees: no entry template ") + ButtonTemplate);
        list->fEvent = forcus_;
        list->nodata_text = nonData;
        list->screen = &self;
        list->dispatchButton = self.findChild("Canvas/Panel/DispatchButton");
        list->noDispatchText = self.findChild("Canvas/Panel/NoDispatch");
        SearchPanel::Attach(self, *list);
        // These two let the list use the heading without knowing this class: one writes a text of
        // its own, the other counts the members afresh.
        list->setHeading = [me](const std::string& text) {
            if (ViewEmployeeController* c = me.get()) c->SetEmployeeText(text);
        };
        list->restoreHeading = [me] {
            if (ViewEmployeeController* c = me.get()) c->TextInit();
        };
        // List and button refer to each other: the button gets the list to work on, and the list
        // tells the button when selecting has ended.
        if (setWorkButton_) {
            setWorkButton_->employeeList = list;
            list->selectEnd = [w = eng::Handle<SetWorkButton>(setWorkButton_)] {
                if (SetWorkButton* b = w.get()) b->RequestSelectEnd();
            };
        }
        if (auto* order = self.getComponentInChildren<OrderByListButton>(true)) order->cList = list;
    }
    if (forcus_) {
        eng::Handle<EmployeesList> l(list);
        forcus_->editable = true;
        forcus_->parent = &self;
        // True only if the list still exists, is not in check mode and accepts the character; the
        // tests run in that order, so SetCharacterWorkButton is not called in check mode.
        forcus_->selection = [l](const CharacterStatus& c) {
            EmployeesList* e = l.get();
            return e && !e->CheckMode() && e->SetCharacterWorkButton(c);
        };
        forcus_->changed = [l](const std::string& name) {
            if (EmployeesList* e = l.get()) e->UpdateButtonData(name);
        };
        // The list handles the dismissal before the heading is counted again, so the count shown
        // is the one that holds afterwards.
        forcus_->dismissed = [l, me](const std::string& name) {
            if (EmployeesList* e = l.get()) e->Dismissal(name);
            if (ViewEmployeeController* c = me.get()) c->TextInit();
        };
    }
    LayoutTypes::OnButtonWithSound(self, "Canvas/Panel/SwitchButton", [l = eng::Handle<EmployeesList>(list)] {
        if (EmployeesList* e = l.get()) e->SwitchButtonState();
    });
    LayoutTypes::OnButtonWithSound(self, "Canvas/Panel/DispatchButton",
                                   [l = eng::Handle<EmployeesList>(list)] {
                                       if (EmployeesList* e = l.get()) e->RequestDispatch();
                                   });
    // Closing deactivates the screen rather than destroying it, so the links made in awake serve
    // the next showing.
    LayoutTypes::OnButtonWithSound(self, "Canvas/Panel/CloseButton", [&self] { self.setActive(false); });
}

// The first showing happens here, because onEnable ignores calls until loaded_ is set.
void ViewEmployeeController::Loaded() {
    loaded_ = true;
    Shown();
}

void ViewEmployeeController::onEnable() {
    if (loaded_) Shown();
}

void ViewEmployeeController::onDisable() {
    if (details) details->setActive(false);
    DialogueHooks::CallFieldCameraActive(true);
}

void ViewEmployeeController::Shown() {
    if (list) {
        list->Initialize();
        // The state is set to 0 just before the switch so that every showing starts in the same
        // view, whichever one was open at closing.
        list->state = 0;
        list->SwitchButtonState();
        if (setWorkButton_) setWorkButton_->RequestSelectEnd();
    }
    // Read after Initialize, so it counts the rebuilt buttons. A screen without a list also shows
    // the no-data notice.
    if (nonData) nonData->setActive(!list || list->GetButtonNum() == 0);
    TextInit();
    if (details) details->setActive(false);
    if (view) view->setActive(false);
    // The work control appears for a player Role of 2 or more.
    if (setWork) setWork->setActive(PlayerManager::GetInstance()->Mystatus.Mydata.Role > 1);
    if (list)
        if (auto* scroll = list->object().getComponent<eng::ScrollList>()) scroll->setScrollPosition(0);
    DialogueHooks::CallFieldCameraActive(false);
}

// Counts only positive roles: roles 1, 0 and 3 give 2 members.
void ViewEmployeeController::TextInit() {
    int members = 0;
    for (const CharacterStatus& c : CharacterManager::GetInstance()->CharacterStatuses)
        members += c.Mydata.Role > 0 ? 1 : 0;
    SetEmployeeText(EmployeeCountText(members, PlayerManager::GetInstance()->GetLimitEmployeeNum()));
}

void ViewEmployeeController::SetEmployeeText(const std::string& text) {
    if (employeeNum) employeeNum->setText(text);
}
