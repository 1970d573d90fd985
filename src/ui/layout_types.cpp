#include "ui/layout_types.hpp"

#include "engine/ui/widgets/button.hpp"

#include <utility>

void LayoutTypes::OnButton(eng::Object& root, std::string_view path, eng::Action act) {
    eng::Object* o = root.findChild(path);
    if (auto* b = o ? o->getComponent<eng::Button>() : nullptr) b->onClick.addListener(std::move(act));
}

void LayoutTypes::CloseOnButton(eng::Object& screen, std::string_view path) {
    eng::Object* self = &screen;
    OnButton(screen, path, [self] { self->setActive(false); });
}
