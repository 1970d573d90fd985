#pragma once
// An on/off switch flipped by a tap (press and release over it).
#include "engine/ui/event.hpp"
#include "engine/ui/widgets/widget.hpp"

namespace eng {

class Toggle : public Widget {
public:
    Toggle() { raycastTarget_ = true; }
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // onValueChanged runs only on a change and only when notify is true.
    void setIsOn(bool on, bool notify = true);
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }

    bool handlesPointer() const override { return true; }
    void pointerUp(const PointerEvent& e, bool inside) override;
    void draw(Renderer& renderer, const Rect& rect) override;

private:
    bool isOn_ = false;
    bool interactable_ = true;
};

} // namespace eng
