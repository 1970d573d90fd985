#pragma once
// One entry of a drop-down list (the action menu, the building list): a label and its target.
#include "engine/core/component.hpp"

namespace eng {
class Button;
class Text;
} // namespace eng

class PulldownsButton : public eng::Component {
public:
    eng::Text* text = nullptr;
    eng::Button* button = nullptr;

    // From a template: binds the Button added before it on the same object.
    void awake() override;

    // Builds an entry object under `parent` with a button labelled `label`.
    static PulldownsButton* Create(eng::Object& parent, const std::string& label);
};
