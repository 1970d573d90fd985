#pragma once
// A drop-down choice: a tap opens the option list below the widget (drawn on top of its
// canvas), a tap on an option selects it, a tap anywhere else closes the list.
#include "engine/ui/event.hpp"
#include "engine/ui/widgets/widget.hpp"

#include <string>
#include <vector>

namespace eng {

class Dropdown : public Widget {
public:
    Dropdown() { raycastTarget_ = true; }
    Event<int> onValueChanged;

    const std::vector<std::string>& options() const { return options_; }
    // Replaces the options; the value is clamped into them.
    void setOptions(std::vector<std::string> options);
    int value() const { return value_; }
    // Clamped into the options; onValueChanged on a change if notify.
    void setValue(int index, bool notify = true);
    // The text of the chosen option ("" without options).
    std::string captionText() const;
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }

    bool isOpen() const { return open_; }
    bool catchesEveryPress() const override { return open_; }
    void open();
    void close() { open_ = false; }
    // The rectangle of option i while open (canvas units).
    Rect optionRect(int index) const;

    bool hitTest(Vec2 p, const Rect& rect) const override;
    bool handlesPointer() const override { return true; }
    void pointerUp(const PointerEvent& e, bool inside) override;
    void onDisable() override { open_ = false; }
    void draw(Renderer& renderer, const Rect& rect) override;

private:
    std::vector<std::string> options_;
    int value_ = 0;
    bool open_ = false;
    bool interactable_ = true;
};

} // namespace eng
