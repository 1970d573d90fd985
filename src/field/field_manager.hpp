#pragma once
// Shows one of the two field maps in place of the other, behind a fast fade.
#include "engine/base/action.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "frame/scene_manager.hpp"

#include <vector>

namespace eng {
class Object;
}

class FieldManager : public eng::Component {
public:
    enum FIELD_NAME { Field = 0, CompanyField = 1 };
    enum FIELD_OBJECT {
        Casino = 0, // the mahjong parlour
        Bar = 1,
        House = 2,
        GovernmentOffice = 3,
        Shop = 4,
        Company = 5,
        Stair = 6
    };

    static FieldManager* Instance;

    // The building objects of the field now shown, filled after each field load.
    std::vector<eng::Handle<eng::Object>> ChildObj;
    // The request used for field loads; Name is the field now shown ("" before the first load).
    SceneData sceneData{"", SceneData::Add, {}};
    FIELD_NAME FieldNameState = Field;

    void awake() override;
    void onDestroy() override;

    // Shows field `name` in place of the current one and then calls `finishAction`.
    // Does nothing (and never calls back) while no FieldManager exists.
    static void Load(FIELD_NAME name, eng::Action finishAction);

    static const char* SceneName(FIELD_NAME name);

    // Gives every building of ChildObj its standard handler again.
    void SetFieldCollision();
    // Wires the buildings of the field now shown (what a finished load does).
    void OnFieldLoaded();
};
