#pragma once
// The building list control on top of the town map: a button that opens a list of the
// buildings. The list entries arrive with the buildings; the control's visibility rules are here.
#include "engine/component.hpp"
#include "field/field_manager.hpp"

namespace eng {
class Object;
}

class BuildingMoveManager : public eng::Component {
public:
    static BuildingMoveManager* Instance;

    // The whole control ("Control"), its open/close button and the panel of list buttons.
    eng::Object* control = nullptr;
    eng::Object* buildingMoveButton = nullptr;
    eng::Object* pulldownButtonParent = nullptr;
    FieldManager::FIELD_NAME nowButtonState = FieldManager::Field;

    void awake() override;
    void start() override;
    void onDestroy() override;

    // Shows or hides the whole control.
    void ChangeActive(bool flg);
    // Shows or hides only the open/close button.
    void ChangeBuildingButtonActive(bool flg);
    // Closes the open list.
    void RequestHiddenPullDownButton();
};
