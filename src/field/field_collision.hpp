#pragma once
// On every building object: holds the building's handler and runs its enter action when the
// avatar's body starts touching the building's body.
#include "engine/core/component.hpp"
#include "field/field_collision_base.hpp"
#include "field/field_manager.hpp"

#include <memory>
#include <optional>
#include <string_view>

class FieldCollision : public eng::Component {
public:
    std::unique_ptr<FieldCollisionBase> collisionBase;

    // Listens to the eng::BoxCollider on the same object (added before this component).
    void awake() override;

    // Gives the building its standard handler (only resets the enter action if it has one).
    void SetCollisionEnter(FieldManager::FIELD_OBJECT value);
    // Replaces the handler's enter action (none disables entering); no handler, no effect.
    void SetCollisionEnter(FieldCollisionBase::Enter action);
    // A fresh standard handler of a building kind (the building list makes its own); none for a
    // kind without one.
    static std::unique_ptr<FieldCollisionBase> CreateHandler(FieldManager::FIELD_OBJECT value);
    // Installs a handler (the standard ones come through SetCollisionEnter(value)).
    void SetHandler(std::unique_ptr<FieldCollisionBase> handler);

    // What a contact with `other` does.
    void OnContactBegin(eng::Object& other);

    // The building kind of an object name ("Casino" ... "Stair"), nullopt for any other name.
    static std::optional<FieldManager::FIELD_OBJECT> ObjectKind(std::string_view name);
    static const char* ObjectName(FieldManager::FIELD_OBJECT value);
};
