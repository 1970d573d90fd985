#include "frame/input_field_observar.hpp"

#include "engine/core/object.hpp"
#include "engine/ui/widgets/input_field.hpp"
#include "engine/ui/widgets/text.hpp"

void InputFieldObservar::Observe() {
    if (observing_) return;
    if (!inputField) inputField = object().getComponent<eng::InputField>();
    if (!inputField || !textData) return;
    observing_ = true;
    // The name is shown literally, whatever markup it holds (a typed "</noparse>" included).
    textData->setRich(false);
    const auto mirror = [this](const std::string& text) { textData->setText(text); };
    mirror(inputField->text());
    inputField->onValueChanged.addListener(mirror);
}
