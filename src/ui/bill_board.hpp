#pragma once
// On sprites of the map: turns them to face the main camera every frame.
#include "engine/core/component.hpp"

class BillBoard : public eng::Component {
public:
    void update(float dt) override;
};
