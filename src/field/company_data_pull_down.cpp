#include "field/company_data_pull_down.hpp"

#include "engine/object.hpp"
#include "engine/widgets/button.hpp"
#include "menus/menu_button_controller.hpp"

void CompanyDataPullDown::start() {
    const auto wire = [this](eng::Button* b, void (MenuButtonController::*entry)()) {
        if (!b) return;
        b->onClick.addListener([this, entry] {
            if (menu) (menu->*entry)();
            DontLook();
        });
    };
    wire(employeeRecruit, &MenuButtonController::RecruitInfo);
    wire(company, &MenuButtonController::ViewCompanyInfo);
    wire(hierarchy, &MenuButtonController::ViewCompanyHierarchy);
}

void CompanyDataPullDown::DontLook() {
    LookAt(0, HiddenY);
}

void CompanyDataPullDown::LookAt(float x, float y) {
    y_ = y;
    object().rect().anchoredPosition = {x, -y};
    object().setActive(y >= 0);
}
