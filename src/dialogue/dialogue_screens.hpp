#pragma once
// The dialogue subsystem's screens: their registration, and the small steps every one of its
// windows takes to open and close through the scene manager.
#include "engine/base/action.hpp"
#include "engine/base/json.hpp"

#include <optional>
#include <string>

namespace eng {
class Object;
}

struct DialogueScreens {
    // Registers the controllers of "EventModal", "EventModalLog", "EventCharacterModal",
    // "ChoiceModal", "ButtonModal" and "DialogBox", and the layout component "EventModalManager".
    static void Register();

    // Loads `name` on top; `onSuccess` runs once it has loaded. Without a scene manager nothing
    // can open: logged as an error.
    static void Open(const std::string& name, eng::Action onSuccess = {});
    // Unloads `name` if it is loaded.
    static void Close(const std::string& name);

    // A row or button template: the layout node named `node` anywhere in screen `screen`'s layout.
    static std::optional<eng::Json> Template(const std::string& screen, const std::string& node);
    // Builds a copy of a template under `parent`; nullptr (logged) when it cannot be built.
    static eng::Object* Instantiate(const eng::Json& node, eng::Object* parent);
};
