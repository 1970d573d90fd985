#pragma once
// The stair of the company floor: back to the town.
#include "field/field_collision_base.hpp"

class StairCollision : public FieldCollisionBase {
public:
    void RequestEnterEvent(eng::Object& transform) override;
};
