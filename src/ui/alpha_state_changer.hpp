#pragma once
// Pulses the opacity of the text on the same object between 0 and maxAlpha at rate `a` per
// second; above 1 it shows fully opaque, so it rests solid a while at the top of each pulse.
#include "engine/core/component.hpp"

class AlphaStateChanger : public eng::Component {
public:
    float a = 1.0f;
    float maxAlpha = 1.5f;

    void start() override;
    void update(float dt) override;
    float Opacity() const { return opacity_; }

private:
    void Apply();
    float opacity_ = 0;
};
