#pragma once
// The company building on the town map: closed until the company is founded, then the way to
// the company floor.
#include "field/field_collision_base.hpp"

class CompanyCollision : public FieldCollisionBase {
public:
    static constexpr const char* ClosedText = "まだ中には\n入れないようだ・・・。";
    void RequestEnterEvent(eng::Object& transform) override;
};
