/*
 * Keeps a number inside a range and maps it to and from a horizontal position. Pointer presses and
 * drags, range changes and the whole-number switch all end in setValue, so clamping and rounding
 * happen in one place. Only the range and whole-number setters suppress onValueChanged themselves.
 */
#include "engine/ui/widgets/slider.hpp"

#include "engine/ui/renderer.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

void Slider::setRange(float min, float max) {
    if (max < min) std::swap(min, max);
    min_ = min;
    max_ = max;
    setValue(value_, false);
}

void Slider::setWholeNumbers(bool on) {
    wholeNumbers_ = on;
    setValue(value_, false);
}

void Slider::setValue(float v, bool notify) {
    // NaN and both infinities become the minimum, because clamp cannot repair a NaN.
    if (!std::isfinite(v)) v = min_;
    v = std::clamp(v, min_, max_);
    // Rounding may leave the range, hence the second clamp: in 0.5 to 3.5, the value 3.5 rounds to
    // 4 and comes back to 3.
    if (wholeNumbers_) v = std::clamp(std::round(v), std::ceil(min_), std::floor(max_));
    if (v == value_) return;
    value_ = v;
    if (notify) onValueChanged.invoke(value_);
}

float Slider::normalizedValue() const {
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
}

void Slider::setFromPointer(Vec2 p) {
    if (!interactable_) return;
    const Rect r = screenRect();
    const float t = r.width > 0 ? std::clamp((p.x - r.x) / r.width, 0.0f, 1.0f) : 0.0f;
    // In a range of 10 to 20, a press a quarter of the way across gives 12.5.
    setValue(min_ + (max_ - min_) * t);
}

void Slider::pointerDown(const PointerEvent& e) {
    setFromPointer(e.position);
}
void Slider::pointerDrag(const PointerEvent& e) {
    setFromPointer(e.position);
}

void Slider::draw(Renderer& renderer, const Rect& rect) {
    const float h = rect.height / 4;
    renderer.fillRect({rect.x, rect.y + (rect.height - h) / 2, rect.width, h}, Color{0.7f, 0.7f, 0.7f, 1});
    const float x = rect.x + rect.width * normalizedValue();
    // A dark knob: it must show on light panels, where a white one vanished at the track's end.
    renderer.fillRect({x - rect.height / 4, rect.y, rect.height / 2, rect.height},
                      Color{0.17f, 0.23f, 0.33f, 1});
}

} // namespace eng
