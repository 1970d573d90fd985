#pragma once
// The company menu the menu bar opens after founding: recruit, company information, organisation.
#include "engine/base/action.hpp"
#include "engine/core/component.hpp"

namespace eng {
class Button;
}

class CompanyDataPullDown : public eng::Component {
public:
    static constexpr float HiddenY = -1920;

    eng::Button* employeeRecruit = nullptr;
    eng::Button* company = nullptr;
    eng::Button* hierarchy = nullptr;
    // What each entry opens; set by the menu bar that owns this menu.
    eng::Action onRecruit;
    eng::Action onCompany;
    eng::Action onHierarchy;

    void start() override;
    // Moves the menu 1920 units below its parent's origin (off screen).
    void DontLook();
    // Shows it at (x, y) of the bar (y upwards).
    void LookAt(float x, float y);
    // Vertical position in the bar's coordinates (y upwards).
    float PositionY() const { return y_; }

private:
    void Choose(const eng::Action& entry);
    float y_ = HiddenY;
};
