/*
 * Swings an opacity back and forth and writes it to the text, with start setting the first value
 * and update moving it.
 */
#include "ui/alpha_state_changer.hpp"

#include "engine/core/object.hpp"
#include "engine/ui/widgets/text.hpp"

#include <algorithm>

void AlphaStateChanger::start() {
    opacity_ = a;
    Apply();
}

void AlphaStateChanger::update(float dt) {
    // Clamping before the step brings the value back inside, so the rate does not flip again on
    // the next frame.
    if (opacity_ < 0 || opacity_ > maxAlpha) {
        a = -a;
        opacity_ = std::clamp(opacity_, 0.0f, maxAlpha);
    }
    opacity_ += a * dt;
    Apply();
}

void AlphaStateChanger::Apply() {
    if (auto* text = object().getComponent<eng::Text>())
        text->setColor(text->color().withAlpha(std::clamp(opacity_, 0.0f, 1.0f)));
}
