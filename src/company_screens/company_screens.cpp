/*
 * Enters the company's controllers and components into the registries by name, and has
 * SearchPanel::Register add the types its search form needs.
 */
#include "company_screens/company_screens.hpp"

#include "company/search_panel.hpp"
#include "company_screens/company_hierarchy_controller.hpp"
#include "company_screens/employe_button.hpp"
#include "company_screens/employees_list.hpp"
#include "company_screens/forcus_character.hpp"
#include "company_screens/order_by_list_button.hpp"
#include "company_screens/set_work_button.hpp"
#include "company_screens/view_company_info_controller.hpp"
#include "company_screens/view_employee_controller.hpp"
#include "engine/ui/screens.hpp"
#include "ui/layout_types.hpp"

void CompanyScreens::Register() {
    using eng::ScreenRegistry;
    // Controllers are keyed by their own constants, so code that refers to a screen through the
    // constant follows a change of name.
    ScreenRegistry::registerController<CompanyHierarchyController>(CompanyHierarchyController::Myname);
    ScreenRegistry::registerController<ViewCompanyInfoController>(ViewCompanyInfoController::MyName);
    ScreenRegistry::registerController<ViewEmployeeController>(ViewEmployeeController::Myname);
    // These literals are the names layouts use, so renaming a class must not change its string
    // unless the layouts change with it.
    LayoutTypes::Plain<EmployeesList>("EmployeesList");
    LayoutTypes::Plain<EmployeButton>("EmployeButton");
    LayoutTypes::Plain<ForcusCharacter>("ForcusCharacter");
    LayoutTypes::Plain<OrderByListButton>("OrderByListButton");
    LayoutTypes::Plain<SetWorkButton>("SetWorkButton");
    SearchPanel::Register();
}
