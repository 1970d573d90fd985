#pragma once
// One entry of the employee list: a member in one of five information views (abilities;
// charisma, leadership and dissatisfaction; role, boss and emphasis; workplace and profit; join
// date). "Employee" misspelt.
#include "company/list_button.hpp"

#include <string>

class EmployeButton : public ListButton {
public:
    static constexpr int maxlevel = 15;
    static constexpr int MaxButtonInfo = 5;
    static constexpr const char* RedText = "<color=#FF0000>";
    static constexpr const char* BlackText = "<color=#222222>";
    static constexpr const char* EndPaint = "</color>";

    void SetCharacter(const CharacterStatus& c) override;
    void SwitchViewStatus(int view) override;

    // A level in red at the top level, otherwise dark.
    static std::string GetStatusText(const CharacterStatus& c, AbilityNumber ability);
    // The label of view 0..4; empty for any other view.
    static std::string LabelText(const CharacterStatus& c, int view);
    int ShownView() const { return shownView_; }

private:
    int shownView_ = 0;
};
