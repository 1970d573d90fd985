/*
 * Ties a list entry to its button and label, either in awake for a template or in Create for an
 * object built from code.
 */
#include "field/pulldowns_button.hpp"

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/widgets/button.hpp"
#include "engine/ui/widgets/image.hpp"
#include "engine/ui/widgets/text.hpp"

void PulldownsButton::awake() {
    button = object().getComponent<eng::Button>();
    if (button) text = button->labelText();
}

PulldownsButton* PulldownsButton::Create(eng::Object& parent, const std::string& label) {
    eng::Object& o = eng::World::create(label, &parent);
    o.addComponent<eng::Image>()->setColor({0.22f, 0.28f, 0.31f, 1});
    auto* entry = o.addComponent<PulldownsButton>();
    // Added after the entry itself, so awake cannot count on finding it and both pointers are set
    // here.
    entry->button = o.addComponent<eng::Button>();
    entry->button->setLabel(label);
    entry->text = entry->button->labelText();
    if (entry->text) entry->text->setColor({1, 1, 1, 1});
    return entry;
}
