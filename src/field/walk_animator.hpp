#pragma once
// The avatar model's animation controller: integer parameters by name; while "walk" is above
// 0 the model bobs up and down, at 0 it stands still at its rest height.
#include "engine/core/component.hpp"

#include <map>
#include <string>

class WalkAnimator : public eng::Component {
public:
    static constexpr float BobHeight = 0.15f;
    static constexpr float BobRate = 12.0f; // radians per second

    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;

    void awake() override;
    void update(float dt) override;

private:
    std::map<std::string, int> parameters_;
    float restY_ = 0;
    float phase_ = 0;
};
