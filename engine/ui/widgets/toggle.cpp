/*
 * Flips a boolean when a press is released over the widget, and draws it as a pale square with a
 * blue centre while on.
 */
#include "engine/ui/widgets/toggle.hpp"

#include "engine/ui/renderer.hpp"

namespace eng {

void Toggle::setIsOn(bool on, bool notify) {
    if (on == isOn_) return;
    // Stored before the event, so a listener already reads the new value.
    isOn_ = on;
    if (notify) onValueChanged.invoke(isOn_);
}

void Toggle::pointerUp(const PointerEvent&, bool inside) {
    if (inside && interactable_) setIsOn(!isOn_);
}

void Toggle::draw(Renderer& renderer, const Rect& rect) {
    const float s = std::min(rect.width, rect.height);
    const Rect box{rect.x, rect.y + (rect.height - s) / 2, s, s};
    renderer.fillRect(box, Color{0.9f, 0.9f, 0.9f, 1});
    if (isOn_) renderer.fillRect({box.x + s / 4, box.y + s / 4, s / 2, s / 2}, Color{0.2f, 0.5f, 0.9f, 1});
}

} // namespace eng
