#pragma once
// The dispatch button of the employee list: a press offers the open partners with their staff
// and size, and a chosen partner puts the list into its selection mode; a second press ends it.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace eng {
class Image;
}
class EmployeesList;

class SetWorkButton : public eng::Component {
public:
    eng::Handle<EmployeesList> employeeList;
    eng::Image* buttonImage = nullptr;
    // A partner choice or selection is in progress.
    bool selectFlg = false;

    void awake() override;
    void RequestDispatchStart();
    void RequestSelectEnd();
    // Tints the button while a partner is being staffed.
    void PushButton(bool on);
};
