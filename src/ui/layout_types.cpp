/*
 * Finds buttons by path and adds actions to their clicks; the sound and closing variants both wrap
 * their action and pass it to OnButton.
 */
#include "ui/layout_types.hpp"

#include "engine/ui/widgets/button.hpp"
#include "frame/sound_manager.hpp"

#include <utility>

void LayoutTypes::OnButton(eng::Object& root, std::string_view path, eng::Action act) {
    eng::Object* o = root.findChild(path);
    // Listeners add up, so wiring one path twice runs both actions.
    if (auto* b = o ? o->getComponent<eng::Button>() : nullptr) b->onClick.addListener(std::move(act));
}

void LayoutTypes::OnButtonWithSound(eng::Object& root, std::string_view path, eng::Action act) {
    OnButton(root, path, [act = std::move(act)] {
        if (SoundManager::Instance) SoundManager::Instance->RequestSE(SoundManager::SE::Button);
        act();
    });
}

void LayoutTypes::CloseOnButton(eng::Object& screen, std::string_view path) {
    // The listener keeps a bare pointer, so the screen must outlive the button.
    eng::Object* self = &screen;
    OnButton(screen, path, [self] { self->setActive(false); });
}
