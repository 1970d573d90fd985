/*
 * Fills the phone book from the roster, filters its entries and flips them between two views,
 * where state is the view the next press will show, not the current one.
 */
#include "company/phonebook_chara_list.hpp"

#include "characters/character_manager.hpp"
#include "characters/player_manager.hpp"
#include "company/list_button.hpp"
#include "engine/core/object.hpp"

void PhonebookCharaList::SetCharacterList() {
    const std::string boss = PlayerManager::GetInstance()->GetBossName();
    std::vector<CharacterStatus> shown;
    for (const CharacterStatus& c : CharacterManager::GetInstance()->CharacterStatuses)
        if (c.Mydata.Role == static_cast<int>(RoleState::Non) && c.Mydata.Name != boss) shown.push_back(c);
    characterStatuses = std::move(shown);
}

void PhonebookCharaList::ButtonEvent(const Filter& filter) {
    bool any = false;
    for (ListButton* b : LiveButtons()) {
        // An empty filter passes everyone, but the role test on the entry's own Status still
        // applies.
        const bool show = (!filter || filter(b)) && b->Status.Mydata.Role == static_cast<int>(RoleState::Non);
        b->object().setActive(show);
        any = any || show;
    }
    if (nodata_text) nodata_text->setActive(!any);
}

void PhonebookCharaList::SwitchButtonState() {
    for (ListButton* b : LiveButtons())
        b->SwitchViewStatus(state);
    // Starting from 1, presses show 1, 0, 1 and so on.
    state = (state + 1) % 2;
}

void PhonebookCharaList::Open() {
    state = 1;
    Initialize();
    // Runs after Initialize so that the entries of the refilled list are the ones set to view 0,
    // matching state 1.
    for (ListButton* b : LiveButtons())
        b->SwitchViewStatus(0);
}
