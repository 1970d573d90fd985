#pragma once
// The company menu the menu bar opens after founding: recruit, company information, organisation.
#include "engine/core/component.hpp"

namespace eng {
class Button;
}
class MenuButtonController;

class CompanyDataPullDown : public eng::Component {
public:
    static constexpr float HiddenY = -1920;

    eng::Button* employeeRecruit = nullptr;
    eng::Button* company = nullptr;
    eng::Button* hierarchy = nullptr;
    MenuButtonController* menu = nullptr;

    void start() override;
    // Moves the menu 1920 units below its parent's origin (off screen).
    void DontLook();
    // Shows it at (x, y) of the bar (y upwards).
    void LookAt(float x, float y);
    // Vertical position in the bar's coordinates (y upwards).
    float PositionY() const { return y_; }

private:
    void Choose(void (MenuButtonController::*entry)());
    float y_ = HiddenY;
};
