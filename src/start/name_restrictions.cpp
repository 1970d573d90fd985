/*
 * Filters a name field by Unicode category: Filter passes each decoded character through
 * ValidateInput and leaves out those that come back as null. start applies it to the text already
 * present and, through a listener, to each later change.
 */
#include "start/name_restrictions.hpp"

#include "engine/base/utf8.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/widgets/input_field.hpp"

#include <utf8proc.h>

bool NameRestrictions::IsDisplayable(char32_t c) {
    if (c == U' ') return false;
    // Values beyond the Unicode range are refused before the cast to utf8proc's signed type.
    if (c > 0x10FFFF) return false;
    switch (utf8proc_category(utf8proc_int32_t(c))) {
    case UTF8PROC_CATEGORY_MN:
    case UTF8PROC_CATEGORY_MC:
    case UTF8PROC_CATEGORY_ME:
    case UTF8PROC_CATEGORY_CS:
    case UTF8PROC_CATEGORY_CC: // C0, DEL and C1: a typed escape sequence must not reach a terminal
        return false;
    default:
        return true;
    }
}

char32_t NameRestrictions::ValidateInput(std::string_view, int, char32_t addedChar) {
    return IsDisplayable(addedChar) ? addedChar : U'\0';
}

std::string NameRestrictions::Filter(std::string_view text) {
    std::string out;
    int index = 0;
    for (char32_t cp : eng::utf8::decode(text)) {
        const char32_t kept = ValidateInput(out, index, cp);
        if (kept == U'\0') continue;
        out += eng::utf8::encode(kept);
        ++index;
    }
    return out;
}

void NameRestrictions::start() {
    if (!inputField) inputField = object().getComponent<eng::InputField>();
    if (!inputField) return;
    // The field knows no per-keystroke check: every change is filtered at once instead, which
    // drops the same characters.
    listener_ = inputField->onValueChanged.addListener([this](const std::string& text) {
        const std::string kept = Filter(text);
        // Writing back only when something was dropped ends the recursion: filtered text passes a
        // second time unchanged.
        if (kept != text) inputField->setText(kept);
    });
    attached_ = true;
    inputField->setText(Filter(inputField->text()));
}

void NameRestrictions::onDestroy() {
    // Without this flag, a start that found no field would lead to removing a listener that was
    // never added.
    if (attached_ && inputField) inputField->onValueChanged.removeListener(listener_);
    attached_ = false;
}
