/*
 * Turns a press and its release into one onClick, and finds or creates the Text that carries the
 * label. pointerDown only arms pressed_; pointerUp goes through click(), which checks again that
 * the button is interactable and active.
 */
#include "engine/ui/widgets/button.hpp"

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/widgets/text.hpp"

namespace eng {

Text* Button::labelText() const {
    if (Text* t = object().getComponent<Text>()) return t;
    for (Object* c : object().children())
        if (!c->destroyed())
            if (Text* t = c->getComponent<Text>()) return t;
    return nullptr;
}

std::string Button::label() const {
    Text* t = labelText();
    return t ? t->plainText() : std::string();
}

void Button::setLabel(std::string text) {
    Text* t = labelText();
    if (!t) {
        Object& o = World::create("Text", &object());
        o.rect().stretch();
        t = o.addComponent<Text>();
        t->setAlignment(TextAlign::MiddleCenter);
    }
    t->setText(std::move(text));
}

bool Button::click() {
    if (!interactable_ || !isActiveAndEnabled()) return false;
    onClick.invoke();
    return true;
}

void Button::pointerDown(const PointerEvent&) {
    pressed_ = interactable_;
}

void Button::pointerUp(const PointerEvent&, bool inside) {
    const bool was = pressed_;
    // Cleared before the click, so a handler of onClick already sees pressed() as false.
    pressed_ = false;
    if (was && inside) click();
}

} // namespace eng
