#include "field/building_move_manager.hpp"

#include "engine/object.hpp"
#include "engine/statics.hpp"

BuildingMoveManager* BuildingMoveManager::Instance = nullptr;

namespace {
eng::OnReset reset{[] { BuildingMoveManager::Instance = nullptr; }};
}

void BuildingMoveManager::awake() {
    Instance = this;
}

void BuildingMoveManager::start() {
    // A layout adds components before it builds the children, so they are looked up here.
    control = object().findChild("Control");
    buildingMoveButton = object().findChild("Control/BuildingMoveButton");
    pulldownButtonParent = object().findChild("Control/PulldownButtonParent");
    RequestHiddenPullDownButton();
    ChangeBuildingButtonActive(false);
    nowButtonState = FieldManager::Field;
}

void BuildingMoveManager::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void BuildingMoveManager::ChangeActive(bool flg) {
    if (control) control->setActive(flg);
}

void BuildingMoveManager::ChangeBuildingButtonActive(bool flg) {
    if (buildingMoveButton) buildingMoveButton->setActive(flg);
}

void BuildingMoveManager::RequestHiddenPullDownButton() {
    if (pulldownButtonParent) pulldownButtonParent->setActive(false);
}
