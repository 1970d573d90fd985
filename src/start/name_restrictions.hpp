#pragma once
// Keeps a name field to characters that show as themselves: no ASCII space, no combining marks,
// no control characters.
#include "engine/core/component.hpp"
#include "engine/ui/event.hpp"

#include <string>
#include <string_view>

namespace eng {
class InputField;
}

class NameRestrictions : public eng::Component {
public:
    eng::InputField* inputField = nullptr;

    // `addedChar` when it may be typed, otherwise the null character (the keystroke is dropped).
    static char32_t ValidateInput(std::string_view text, int index, char32_t addedChar);
    // False for U+0020 and the general categories Mn, Mc, Me, Cs and Cc; true otherwise (U+3000 too).
    static bool IsDisplayable(char32_t c);
    // The text with every character ValidateInput rejects taken out.
    static std::string Filter(std::string_view text);

    void start() override;
    void onDestroy() override;

private:
    eng::Event<const std::string&>::Id listener_ = 0;
    bool attached_ = false;
};
