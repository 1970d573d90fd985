#include "company_screens/company_screens.hpp"

#include "company_screens/company_hierarchy_controller.hpp"
#include "company_screens/view_company_info_controller.hpp"
#include "company/switch_sort_view.hpp"
#include "company_screens/employe_button.hpp"
#include "company_screens/employees_list.hpp"
#include "company_screens/forcus_character.hpp"
#include "company_screens/order_by_list_button.hpp"
#include "company_screens/set_work_button.hpp"
#include "company_screens/sort_character.hpp"
#include "company_screens/view_employee_controller.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/screens.hpp"

namespace {
template <class T>
void plain(const char* type) {
    eng::Layout::registerComponent(type,
                                   [](eng::Object& object, const eng::Json&) { object.addComponent<T>(); });
}
} // namespace

void CompanyScreens::Register() {
    using eng::ScreenRegistry;
    ScreenRegistry::registerController<CompanyHierarchyController>(CompanyHierarchyController::Myname);
    ScreenRegistry::registerController<ViewCompanyInfoController>(ViewCompanyInfoController::MyName);
    ScreenRegistry::registerController<ViewEmployeeController>(ViewEmployeeController::Myname);
    plain<EmployeesList>("EmployeesList");
    plain<EmployeButton>("EmployeButton");
    plain<ForcusCharacter>("ForcusCharacter");
    plain<SortCharacter>("SortCharacter");
    plain<OrderByListButton>("OrderByListButton");
    plain<SetWorkButton>("SetWorkButton");
    plain<SwitchSortView>("SwitchSortView");
}
