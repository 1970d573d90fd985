#include "company_screens/company_screens.hpp"

#include "company_screens/company_hierarchy_controller.hpp"
#include "company_screens/view_company_info_controller.hpp"
#include "engine/ui/screens.hpp"

void CompanyScreens::Register() {
    using eng::ScreenRegistry;
    ScreenRegistry::registerController<CompanyHierarchyController>(CompanyHierarchyController::Myname);
    ScreenRegistry::registerController<ViewCompanyInfoController>(ViewCompanyInfoController::MyName);
}
