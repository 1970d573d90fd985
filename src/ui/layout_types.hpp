#pragma once
// Small helpers for the screens' layouts and controllers: a component type a layout names
// that needs no fields, and the buttons a controller wires by path.
#include "engine/base/action.hpp"
#include "engine/base/json.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/layout.hpp"

#include <string_view>

namespace LayoutTypes {

// Layouts may name T as "type": `type`; it is added without fields.
template <class T>
void Plain(const char* type) {
    eng::Layout::registerComponent(type,
                                   [](eng::Object& object, const eng::Json&) { object.addComponent<T>(); });
}

// Runs `act` when the button at `path` below `root` is pressed (nothing when there is none).
void OnButton(eng::Object& root, std::string_view path, eng::Action act);
// The same with the button sound first, as the game's own buttons sound.
void OnButtonWithSound(eng::Object& root, std::string_view path, eng::Action act);
// The button at `path` hides `screen`.
void CloseOnButton(eng::Object& screen, std::string_view path);

} // namespace LayoutTypes
