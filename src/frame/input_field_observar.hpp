#pragma once
// Mirrors a field's text into a second text widget, which is what the player sees.
#include "engine/core/component.hpp"

namespace eng {
class InputField;
class Text;
} // namespace eng

// The observer ("Observer" misspelt) of the name entry's input field.
class InputFieldObservar : public eng::Component {
public:
    eng::InputField* inputField = nullptr;
    eng::Text* textData = nullptr;

    void start() override { Observe(); }
    // Starts mirroring at once (a no-op after the first call).
    void Observe();

private:
    bool observing_ = false;
};
