#include "field/company_data_pull_down.hpp"

#include "engine/core/object.hpp"
#include "engine/ui/widgets/button.hpp"
#include "menus/menu_button_controller.hpp"

void CompanyDataPullDown::start() {
    if (employeeRecruit)
        employeeRecruit->onClick.addListener([this] { Choose(&MenuButtonController::RecruitInfo); });
    if (company) company->onClick.addListener([this] { Choose(&MenuButtonController::ViewCompanyInfo); });
    if (hierarchy)
        hierarchy->onClick.addListener([this] { Choose(&MenuButtonController::ViewCompanyHierarchy); });
}

void CompanyDataPullDown::Choose(void (MenuButtonController::*entry)()) {
    if (menu) (menu->*entry)();
    DontLook();
}

void CompanyDataPullDown::DontLook() {
    LookAt(0, HiddenY);
}

void CompanyDataPullDown::LookAt(float x, float y) {
    y_ = y;
    object().rect().anchoredPosition = {x, -y};
    object().setActive(y >= 0);
}
