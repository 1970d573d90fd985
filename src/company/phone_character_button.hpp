#pragma once
// One acquaintance in the phone book: two information views, the first at creation.
#include "company/list_button.hpp"

#include <string>

class PhoneCharacterButton : public ListButton {
public:
    // Redraws in the view the entry shows now.
    void SetCharacter(const CharacterStatus& c) override;
    // View 0: Technique, Sales, liking; view 1: Charisma, Leadership, emphasis.
    void SwitchViewStatus(int view) override;

    int ShownView() const { return shownView_; }
    static std::string LabelText(const CharacterStatus& c, int view);

private:
    int shownView_ = 0;
};
