/*
 * Keeps integer parameters by name and lets "walk" drive the model's height each frame, measured
 * from the height stored in awake.
 */
#include "field/walk_animator.hpp"

#include "engine/core/object.hpp"

#include <cmath>

void WalkAnimator::SetInteger(const std::string& name, int value) {
    parameters_[name] = value;
}

int WalkAnimator::GetInteger(const std::string& name) const {
    const auto it = parameters_.find(name);
    return it == parameters_.end() ? 0 : it->second;
}

void WalkAnimator::awake() {
    restY_ = object().transform().localPosition.y;
}

void WalkAnimator::update(float dt) {
    auto& position = object().transform().localPosition;
    if (GetInteger("walk") > 0) {
        phase_ += dt * BobRate;
        // The absolute sine keeps the model at or above its rest height, one hop per pi / 12,
        // about 0.26 s.
        position.y = restY_ + BobHeight * std::fabs(std::sin(phase_));
    } else {
        // Starting again from 0 makes the next walk rise from the rest height.
        phase_ = 0;
        position.y = restY_;
    }
}
