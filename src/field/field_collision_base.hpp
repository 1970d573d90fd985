#pragma once
// Base of every building handler: what happens when something walks into the building.
#include <functional>

namespace eng {
class Object;
}
class FieldCollision;

class FieldCollisionBase {
public:
    // Given the object that touched the building (its transform: position and orientation).
    using Enter = std::function<void(eng::Object& transform)>;

    FieldCollisionBase();
    virtual ~FieldCollisionBase() = default;
    FieldCollisionBase(const FieldCollisionBase&) = delete;
    FieldCollisionBase& operator=(const FieldCollisionBase&) = delete;

    // None disables entering.
    Enter EnterAction;
    // The building component that owns this handler (set when it is attached).
    FieldCollision* owner = nullptr;

    // The standard action: the avatar (tag "Player") runs RequestEnterEvent; others nothing.
    void InitEnterAction();
    // The building's enter event.
    virtual void RequestEnterEvent(eng::Object& transform) = 0;
};
