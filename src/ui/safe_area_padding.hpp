#pragma once
// On a bar at the top or bottom of the screen: moves its anchors to the edge of the safe area
// (notches, rounded corners), once, at creation.
#include "engine/base/geometry.hpp"
#include "engine/core/component.hpp"

class SafeAreaPadding : public eng::Component {
public:
    void awake() override;
    // The adjustment itself, for a given safe area and canvas size (canvas units, y down).
    void Apply(const eng::Rect& safeArea, eng::Vec2 screen);
};
