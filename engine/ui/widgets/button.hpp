#pragma once
// A push button: onClick runs when a press that began on it is released over it while it is
// interactable. Its label is the Text on the object or its first child with one.
#include "engine/ui/event.hpp"
#include "engine/ui/widgets/widget.hpp"

#include <string>

namespace eng {

class Text;

class Button : public Widget {
public:
    Button() { raycastTarget_ = true; }
    Event<> onClick;

    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    bool pressed() const { return pressed_; }

    Text* labelText() const;
    // The label's text without markup ("" when there is no label).
    std::string label() const;
    // Sets the label's text, creating a child "Text" when there is none.
    void setLabel(std::string text);
    // Clicks it as a tap would (only when interactable and active). Returns whether it ran.
    bool click();

    bool handlesPointer() const override { return true; }
    void pointerDown(const PointerEvent& e) override;
    void pointerUp(const PointerEvent& e, bool inside) override;
    void pointerCancel() override { pressed_ = false; }
    void onDisable() override { pressed_ = false; }

private:
    bool interactable_ = true;
    bool pressed_ = false;
};

} // namespace eng
