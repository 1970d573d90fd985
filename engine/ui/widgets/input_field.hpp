#pragma once
// A one-line text entry. A tap focuses it; typed text (after the input method) is inserted at
// the end up to characterLimit code points; the input method's composition string is shown but
// not part of text(). Enter, a tap elsewhere or blur() ends the edit (onEndEdit). While focused
// a caret stands after the text, so the player sees where typing goes.
#include "engine/base/color.hpp"
#include "engine/ui/event.hpp"
#include "engine/ui/widgets/widget.hpp"

#include <optional>
#include <string>

namespace eng {

class InputField : public Widget {
public:
    InputField() { raycastTarget_ = true; }
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Replaces the text (cut to the limit); onValueChanged when it changed.
    void setText(std::string text);
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(std::string text) { placeholder_ = std::move(text); }
    // 0 = no limit; counted in code points.
    int characterLimit() const { return characterLimit_; }
    void setCharacterLimit(int limit);
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    float fontSize() const { return fontSize_; }
    void setFontSize(float s) { fontSize_ = s; }
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    // The caret's colour; by default the text's, opaque.
    Color caretColor() const { return caretColor_.value_or(color_.withAlpha(1)); }
    void setCaretColor(Color c) { caretColor_ = c; }
    // Where the text starts inside the field's rectangle, in canvas units.
    static constexpr float kTextInset = 10;

    bool focused() const;
    void focus();
    // Ends the edit: clears the composition, unfocuses and runs onEndEdit.
    void blur();

    // Keyboard input (normally routed by eng::Input to the focused field).
    void insertText(std::string_view utf8);
    void backspace();
    const std::string& composition() const { return composition_; }
    void setComposition(std::string utf8) { composition_ = std::move(utf8); }

    bool handlesPointer() const override { return true; }
    void pointerUp(const PointerEvent& e, bool inside) override;
    void onDisable() override;
    void draw(Renderer& renderer, const Rect& rect) override;

private:
    std::string text_;
    std::string placeholder_;
    std::string composition_;
    int characterLimit_ = 0;
    bool interactable_ = true;
    float fontSize_ = 36;
    Color color_ = {0.2f, 0.2f, 0.2f, 1};
    std::optional<Color> caretColor_;
};

} // namespace eng
