/*
 * Fills the employee list from the roster and runs its two modes: plain viewing, and picking the
 * staff of one partner. The optional selectEmployee is the switch between them: while it holds a
 * list, even an empty one, presses on entries add or remove names. A selection starts from the
 * partner's present staff, changes with each accepted press, and reaches the roster only after the
 * player has confirmed it. Entries and roster records are matched by member name, and the entries
 * hold copies that have to be refreshed when the roster changes.
 */
#include "company_screens/employees_list.hpp"

#include "characters/character_manager.hpp"
#include "company/dispatch_manager.hpp"
#include "company/dispatch_selection.hpp"
#include "company_screens/employe_button.hpp"
#include "dialogue/button_modal_controller.hpp"
#include "dialogue/dialog_box_controller.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/widgets/button.hpp"
#include "engine/ui/widgets/image.hpp"
#include "events/confirm_event_manager.hpp"
#include "frame/fade_contorller.hpp"

#include <algorithm>

namespace {
bool contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}
} // namespace

void EmployeesList::awake() {
    buttons.clear();
}

// Copies the roster without the records of role 0. The copies do not follow later roster changes,
// so a changed member needs UpdateButtonData.
void EmployeesList::SetCharacterList() {
    std::vector<CharacterStatus> members;
    for (const CharacterStatus& c : CharacterManager::GetInstance()->CharacterStatuses)
        if (c.Mydata.Role != 0) members.push_back(c);
    characterStatuses = std::move(members);
}

// An empty filter lets every entry through, but role 0 stays hidden whatever the filter says. The
// no-data text appears exactly when no entry was left visible.
void EmployeesList::ButtonEvent(const Filter& filter) {
    bool any = false;
    for (ListButton* b : LiveButtons()) {
        const bool show = (!filter || filter(b)) && b->Status.Mydata.Role != 0;
        b->object().setActive(show);
        any = any || show;
    }
    if (nodata_text) nodata_text->setActive(!any);
}

void EmployeesList::SwitchButtonState() {
    for (ListButton* b : LiveButtons())
        b->SwitchViewStatus(state);
    // The view just applied was the old state; the remainder brings the counter back to 0 after
    // MaxButtonInfo - 1.
    state = (state + 1) % EmployeButton::MaxButtonInfo;
}

// The name is the key: the first entry that carries it is returned, or null when there is none, so
// callers have to test the result.
EmployeButton* EmployeesList::Entry(const std::string& name) const {
    for (ListButton* b : LiveButtons())
        if (b->Status.Mydata.Name == name) return dynamic_cast<EmployeButton*>(b);
    return nullptr;
}

void EmployeesList::Dismissal(const std::string& name) {
    if (EmployeButton* b = Entry(name)) {
        b->object().destroy();
        std::erase_if(buttons, [b](const eng::Handle<ListButton>& h) { return h.get() == b; });
    }
}

// Needs both an entry and a roster record of that name; with either missing, nothing changes.
void EmployeesList::UpdateButtonData(const std::string& name) {
    EmployeButton* b = Entry(name);
    const CharacterStatus* live = CharacterManager::GetInstance()->Find(name);
    if (!b || !live) return;
    b->Status = *live;
    if (state - 1 >= 0) b->SwitchViewStatus(state - 1);
}

void EmployeesList::Tint(ListButton* b, eng::Color color) {
    if (b && b->buttonImage) b->buttonImage->setColor(color);
}

void EmployeesList::ShortenList(bool shorten) {
    // The size change is relative, so this guard keeps a repeated call from taking another 250 off
    // the height. Choosing a second partner while the list is already short relies on it.
    if (shorten == shortened_) return;
    shortened_ = shorten;
    // The list gives room to the confirm button below it; its top edge stays put.
    eng::RectTransform& r = object().rect();
    const float change = shorten ? -ScrollViewSizeChangeValue : ScrollViewSizeChangeValue;
    r.size.y += change;
    // With pivot.y at 0.5, shortening takes 250 from the height and 125 from the anchored
    // position; lengthening adds the same amounts back.
    r.anchoredPosition.y += r.pivot.y * change;
}

void EmployeesList::ChangeSetWorkMode(const std::vector<CharacterStatus>& staff,
                                      const std::optional<BusinessData>& partner, int max) {
    // Cleared on both paths, so the message from an earlier partner does not linger;
    // RequestDispacthMode shows it again if it still applies.
    if (noDispatchText) noDispatchText->setActive(false);
    if (!partner) {
        RequestEmployeeViewMode();
        return;
    }
    RequestDispacthMode(staff, *partner, max);
}

void EmployeesList::RequestDispacthMode(const std::vector<CharacterStatus>& staff,
                                        const BusinessData& partner, int max) {
    dispatchMaxNum = max;
    dispatchName = partner.Name;
    if (selectEmployee)
        for (ListButton* b : LiveButtons())
            Tint(b, ButtonDefaultColor);
    // An empty list, not an empty optional, turns the selection mode on, so CheckMode is false
    // from here.
    selectEmployee = std::vector<std::string>{};
    nonAlreadyDispatchFlg = staff.empty();
    dispatchedCharacterName.clear();
    for (const CharacterStatus& c : staff)
        dispatchedCharacterName.push_back(c.Mydata.Name);

    bool anyShown = false;
    // Hidden entries are handled too: staff that the filter hides are still preselected. Only
    // anyShown depends on what is visible.
    for (ListButton* b : LiveButtons()) {
        const CharacterData& d = b->Status.Mydata;
        const bool qualifies = DispatchManager::CanCharacterGoToDispatch(partner.Condition, b->Status.Level);
        if (b->button) b->button->setInteractable(qualifies);
        anyShown = anyShown || b->object().activeSelf();
        // An entry that fails the partner's condition cannot be pressed and is not preselected,
        // even if its name is among the present staff.
        if (!qualifies) {
            Tint(b, ButtonDefaultColor);
            continue;
        }
        // Three colours tell the qualified members apart: this partner's staff, who start out
        // selected, members working for another partner, and members with no partner.
        if (contains(dispatchedCharacterName, d.Name)) {
            Tint(b, SelectedColor);
            selectEmployee->push_back(d.Name);
        } else if (!d.BusinessName.empty()) {
            Tint(b, AnotherDispatchButtonColor);
        } else {
            Tint(b, ButtonDefaultColor);
        }
    }
    // With no entry visible, the heading, the confirm button and the list height are left as they
    // are. The mode itself stays on until RequestEmployeeViewMode ends it.
    if (!anyShown) {
        if (noDispatchText) noDispatchText->setActive(true);
        return;
    }
    SetEmployeeText();
    if (dispatchButton) dispatchButton->setActive(true);
    ShortenList(true);
}

// Returns false outside the selection mode so that the caller can treat the press as an ordinary
// one. Inside it the result is true even when the press is turned down because the selection is
// full.
bool EmployeesList::SetCharacterWorkButton(const CharacterStatus& character) {
    if (!selectEmployee) return false;
    const std::string& name = character.Mydata.Name;
    EmployeButton* b = Entry(name);
    auto& selected = *selectEmployee;
    // Deselecting is tested before the limit, so a full selection can still be reduced. With a
    // limit of 3 and three names chosen, a fourth name only brings up the text, while pressing a
    // chosen one frees a place.
    if (contains(selected, name)) {
        const CharacterStatus* live = CharacterManager::GetInstance()->Find(name);
        const std::string work = live ? live->Mydata.BusinessName : "";
        // The colour goes back to what the member's live record calls for: default when free or
        // already with this partner, the other colour when employed by another.
        Tint(b, work.empty() || work == dispatchName ? ButtonDefaultColor : AnotherDispatchButtonColor);
        std::erase(selected, name);
    } else if (int(selected.size()) >= dispatchMaxNum) {
        DialogBoxController::Load(DispatchSelection::FullText);
    } else {
        Tint(b, SelectedColor);
        selected.push_back(name);
    }
    SetEmployeeText();
    return true;
}

void EmployeesList::SetEmployeeText() {
    if (setHeading && selectEmployee)
        setHeading(DispatchSelection::Prompt(int(selectEmployee->size()), dispatchMaxNum));
}

void EmployeesList::RequestDispatch() {
    if (!selectEmployee) return;
    const auto confirm = DispatchSelection::Check(dispatchedCharacterName, *selectEmployee);
    if (!confirm) {
        DialogBoxController::Load(DispatchSelection::NotSelectedText);
        return;
    }
    eng::Handle<EmployeesList> self(this);
    // Copies for the callbacks, which run after this function has returned, when the list may have
    // changed or be gone.
    const std::vector<std::string> chosen = *selectEmployee;
    const std::string partner = dispatchName;
    const DispatchSelection::Confirm c = *confirm;
    ButtonModalController::Load(c.Question(), [self, chosen, partner, c] {
        DialogBoxController::Load(c.Done(), [self, chosen, partner] {
            FadeContorller::Load(
                [self, chosen, partner] {
                    CharacterManager* roster = CharacterManager::GetInstance();
                    std::vector<CharacterStatus> list;
                    // Records are looked up again at this point, so the update works on current
                    // data and skips a name that has left the roster.
                    for (const std::string& name : chosen)
                        if (const CharacterStatus* s = roster->Find(name)) list.push_back(*s);
                    roster->UpdateDispatch(list, partner);
                    // Only the screen work depends on the list still existing; the roster update
                    // above and the event check below happen either way.
                    if (EmployeesList* l = self.get()) {
                        if (l->selectEnd) l->selectEnd();
                        l->Initialize();
                        // The screen closes for the turn checks; the bar opens it again.
                        if (eng::Object* screen = l->screen.get()) screen->setActive(false);
                    }
                    if (ConfirmEventManager::Instance) ConfirmEventManager::Instance->RequestCheckEvent(true);
                },
                FadeContorller::Normal);
        });
    });
}

// Undoes what the selection changed: heading, mode, confirm button, colours, pressability and
// height. It also shows every live entry again, which drops the effect of a search filter.
void EmployeesList::RequestEmployeeViewMode() {
    if (restoreHeading) restoreHeading();
    selectEmployee.reset();
    if (dispatchButton) dispatchButton->setActive(false);
    for (ListButton* b : LiveButtons()) {
        Tint(b, ButtonDefaultColor);
        if (b->button) b->button->setInteractable(true);
        b->object().setActive(true);
    }
    ShortenList(false);
}
