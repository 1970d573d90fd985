/*
 * Passes the three buttons' clicks to actions supplied from outside and then hides the menu, with
 * LookAt as the one place that sets its position and visibility.
 */
#include "field/company_data_pull_down.hpp"

#include "engine/core/object.hpp"
#include "engine/ui/widgets/button.hpp"

void CompanyDataPullDown::start() {
    // The member is read at the click, so an action set after start still works.
    if (employeeRecruit) employeeRecruit->onClick.addListener([this] { Choose(onRecruit); });
    if (company) company->onClick.addListener([this] { Choose(onCompany); });
    if (hierarchy) hierarchy->onClick.addListener([this] { Choose(onHierarchy); });
}

void CompanyDataPullDown::Choose(const eng::Action& entry) {
    if (entry) entry();
    DontLook();
}

void CompanyDataPullDown::DontLook() {
    LookAt(0, HiddenY);
}

// The bar's y points up and the canvas's down, hence the sign change. A negative y also
// deactivates the menu: HiddenY gives an anchored y of 1920 and an inactive object, while y = 0 is
// still shown.
void CompanyDataPullDown::LookAt(float x, float y) {
    y_ = y;
    object().rect().anchoredPosition = {x, -y};
    object().setActive(y >= 0);
}
