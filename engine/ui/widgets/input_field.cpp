/*
 * Edits one line of text at its end and draws it with a caret while focused. Typing, backspace and
 * a new limit all go through setText, the one place that cuts the text and reports a change. Focus
 * is held in the engine's input state, not here, so focused() and blur() compare that entry with
 * this field.
 */
#include "engine/ui/widgets/input_field.hpp"

#include "engine/base/utf8.hpp"
#include "engine/core/detail/engine_state.hpp"
#include "engine/core/engine.hpp"
#include "engine/ui/input.hpp"
#include "engine/ui/renderer.hpp"
#include "engine/ui/widgets/text_layout.hpp"

namespace eng {
namespace {
std::string limited(std::string text, int limit) {
    if (limit > 0 && utf8::length(text) > std::size_t(limit))
        return utf8::substr(text, 0, std::size_t(limit));
    return text;
}
} // namespace

void InputField::setText(std::string text) {
    text = limited(std::move(text), characterLimit_);
    // Setting the same text again is silent, which also lets setCharacterLimit call this freely.
    if (text == text_) return;
    text_ = std::move(text);
    onValueChanged.invoke(text_);
}

void InputField::setCharacterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    setText(text_);
}

bool InputField::focused() const {
    return Input::focused() == this;
}

void InputField::focus() {
    if (interactable_ && isActiveAndEnabled()) Input::setFocus(this);
}

void InputField::blur() {
    // A field without the focus returns here, so onDisable can call this at any time and onEndEdit
    // is not run twice for one edit.
    if (detail::state().input.focus.get() != this) return;
    // Focus is dropped before onEndEdit runs, so its handler sees focused() as false.
    detail::state().input.focus.reset();
    composition_.clear();
    onEndEdit.invoke(text_);
}

void InputField::insertText(std::string_view utf8Text) {
    if (!interactable_) return;
    composition_.clear();
    std::string next = text_;
    for (char32_t cp : utf8::decode(utf8Text)) {
        if (cp == U'\n' || cp == U'\r') continue; // one line only
        // Existing text counts too: with a limit of 5 and "abc" present, inserting "xyz" adds only
        // "xy". The whole insertion then reports one change.
        if (characterLimit_ > 0 && utf8::length(next) >= std::size_t(characterLimit_)) break;
        next += utf8::encode(cp);
    }
    setText(std::move(next));
}

void InputField::backspace() {
    if (!interactable_ || text_.empty()) return;
    const std::size_t n = utf8::length(text_);
    setText(utf8::substr(text_, 0, n - 1));
}

void InputField::pointerUp(const PointerEvent&, bool inside) {
    if (inside) focus();
}

void InputField::onDisable() {
    blur();
}

void InputField::draw(Renderer& renderer, const Rect& rect) {
    const bool empty = text_.empty() && composition_.empty();
    const std::string shown = empty ? placeholder_ : text_ + composition_;
    const float x = rect.x + kTextInset;
    if (!shown.empty()) {
        Color c = empty ? color_.withAlpha(color_.a * 0.5f) : color_;
        renderer.drawText({shown, c, fontSize_, {x, rect.y + (rect.height - fontSize_ * 1.2f) / 2}});
    }
    if (!focused()) return;
    // The caret after what is typed (before the placeholder, which typing replaces).
    TextStyle plain;
    plain.fontSize = fontSize_;
    // With markup off, a typed "<" or tag takes up its full width before the caret.
    plain.rich = false;
    const float typed = empty ? 0 : layoutText(shown, plain, Engine::current().fontMetrics()).width;
    const float height = fontSize_ * 1.1f;
    renderer.fillRect({x + typed + 2, rect.y + (rect.height - height) / 2, 4, height}, caretColor());
}

} // namespace eng
