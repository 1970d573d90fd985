#pragma once
// A horizontal slider: a press or drag sets the value from the pointer's x across the rectangle.
#include "engine/ui/event.hpp"
#include "engine/ui/widgets/widget.hpp"

namespace eng {

class Slider : public Widget {
public:
    Slider() { raycastTarget_ = true; }
    Event<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    // Sets the range (swapped when reversed) and clamps the value into it.
    void setRange(float min, float max);
    float value() const { return value_; }
    // Clamped to the range (rounded when wholeNumbers); onValueChanged on a change if notify.
    void setValue(float v, bool notify = true);
    bool wholeNumbers() const { return wholeNumbers_; }
    void setWholeNumbers(bool on);
    // value as 0..1 of the range.
    float normalizedValue() const;
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }

    bool handlesPointer() const override { return true; }
    void pointerDown(const PointerEvent& e) override;
    void pointerDrag(const PointerEvent& e) override;
    void draw(Renderer& renderer, const Rect& rect) override;

private:
    void setFromPointer(Vec2 p);
    float min_ = 0;
    float max_ = 1;
    float value_ = 0;
    bool wholeNumbers_ = false;
    bool interactable_ = true;
};

} // namespace eng
