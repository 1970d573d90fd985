#pragma once
// The phone book's list: the acquaintances outside the company, except the player's boss.
#include "company/character_list_manager.hpp"

class PhonebookCharaList : public CharacterListManager {
public:
    // The view the next press of the view button shows.
    int state = 1;

    void SetCharacterList() override;
    // Shows the entries that pass `filter` and show an acquaintance; the empty-list text
    // when none is shown.
    void ButtonEvent(const Filter& filter) override;
    // Every entry to view `state`, then the other view next time.
    void SwitchButtonState() override;

    // On opening: the list in step with the roster, every entry at view 0, `state` 1.
    void Open();
};
