/*
 * Lets the player choose a partner and hands that partner, with its present staff and its limit,
 * to the employee list. selectFlg is raised as soon as the choice opens, so the next press ends
 * the process whether or not a partner was picked.
 */
#include "company_screens/set_work_button.hpp"

#include "characters/character_manager.hpp"
#include "company/dispatch_manager.hpp"
#include "company/dispatch_selection.hpp"
#include "company_screens/employees_list.hpp"
#include "dialogue/choice_modal_controller.hpp"
#include "dialogue/event_character_modal_controller.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/widgets/button.hpp"
#include "engine/ui/widgets/image.hpp"
#include "frame/sound_manager.hpp"

void SetWorkButton::awake() {
    buttonImage = object().getComponent<eng::Image>();
    if (auto* b = object().getComponent<eng::Button>()) {
        eng::Handle<SetWorkButton> self(this);
        b->onClick.addListener([self] {
            if (SetWorkButton* s = self.get()) s->RequestDispatchStart();
        });
    }
}

void SetWorkButton::RequestDispatchStart() {
    if (selectFlg) {
        RequestSelectEnd();
        return;
    }
    DispatchManager* dispatch = DispatchManager::Instance;
    if (!dispatch) return;
    eng::Handle<SetWorkButton> self(this);
    ChoiceModalController::ChoiceTable table;
    for (const auto& partner : dispatch->BusinessDatas) {
        // Empty slots among the partners are skipped.
        if (!partner) continue;
        // Present staff are the members, role 0 excluded, whose BusinessName equals the partner's
        // name. Their number appears in the label, and the list itself becomes the starting
        // selection.
        std::vector<CharacterStatus> staff;
        for (const CharacterStatus& c : CharacterManager::GetInstance()->CharacterStatuses)
            if (c.Mydata.Role != 0 && c.Mydata.BusinessName == partner->Name) staff.push_back(c);
        const int max = dispatch->GetDispatchPossibleNum(partner->Rank);
        // Copied because the choice is made after this loop has ended.
        const BusinessData chosen = *partner;
        table.insert(DispatchSelection::PartnerLabel(partner->Name, int(staff.size()), max),
                     [self, staff, chosen, max] {
                         if (SoundManager::Instance)
                             SoundManager::Instance->RequestSE(SoundManager::SE::Button);
                         SetWorkButton* s = self.get();
                         // Either the button or the list may be gone by the time of the choice;
                         // the modal is unloaded in any case.
                         if (s && s->employeeList.get())
                             s->employeeList.get()->ChangeSetWorkMode(staff, chosen, max);
                         if (s) s->PushButton(true);
                         EventCharacterModalController::Unload(true);
                     });
    }
    // Cancelling goes through RequestSelectEnd, which also lowers selectFlg, so the next press
    // opens the choice again.
    table.insert("やめる", [self] {
        if (SetWorkButton* s = self.get()) s->RequestSelectEnd();
        EventCharacterModalController::Unload(true);
    });
    selectFlg = true;
    ChoiceModalController::Load(std::move(table), EventCharacterModalController::PEOPLE_NUM::None);
}

void SetWorkButton::RequestSelectEnd() {
    PushButton(false);
    // Passing no partner makes the list leave its selection mode and return to plain viewing.
    if (EmployeesList* list = employeeList.get()) list->ChangeSetWorkMode({}, std::nullopt, 0);
    selectFlg = false;
}

void SetWorkButton::PushButton(bool on) {
    // The mean of yellow (1, 0.92, 0.02) and red.
    if (buttonImage)
        buttonImage->setColor(on ? eng::Color{1, 0.4607843f, 0.0078431f, 1} : eng::Color::white());
}
