/*
 * Registers the dialogue windows with the screen registry, opens and closes them through the scene
 * manager, and builds rows or buttons from nodes of their layouts. Template finds a node in a
 * parsed layout and returns a copy, which Instantiate turns into a live object under a parent. The
 * parsed layouts are cached per screen and dropped on a reset.
 */
#include "dialogue/dialogue_screens.hpp"

#include "dialogue/button_modal_controller.hpp"
#include "dialogue/choice_modal_controller.hpp"
#include "dialogue/dialog_box_controller.hpp"
#include "dialogue/event_character_modal_controller.hpp"
#include "dialogue/event_modal_controller.hpp"
#include "dialogue/event_modal_log_controller.hpp"
#include "dialogue/event_modal_manager.hpp"
#include "engine/base/guarded.hpp"
#include "engine/base/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/statics.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/screens.hpp"
#include "frame/scene_manager.hpp"

#include <exception>
#include <map>
#include <string>

namespace {

// Searches depth first, a node before its children, so the first match in layout order wins. The
// result points into the given document and is valid only as long as that is unchanged.
const eng::Json* findNode(const eng::Json& node, const std::string& name) {
    if (!node.is_object()) return nullptr;
    if (auto it = node.find("name"); it != node.end() && it->is_string() && it->get<std::string>() == name)
        return &node;
    if (auto it = node.find("children"); it != node.end() && it->is_array())
        for (const auto& child : *it)
            if (const eng::Json* found = findNode(child, name)) return found;
    return nullptr;
}

// A screen's layout parsed once while its text stays the same: a choice window takes its
// button template from it for every choice it shows.
struct ParsedScreen {
    std::string text;
    eng::Json layout;
};
// A function-local static is built on first use, so the reset below does not depend on the order
// in which static objects are set up.
std::map<std::string, ParsedScreen>& parsedScreens() {
    static std::map<std::string, ParsedScreen> screens;
    return screens;
}
const eng::OnReset resetParsed{[] { parsedScreens().clear(); }};

const eng::Json& parsedLayout(const std::string& screen, const std::string& text) {
    ParsedScreen& parsed = parsedScreens()[screen];
    // A new entry has an empty text, which would equal an empty layout text; the null check makes
    // sure that it is parsed once too.
    if (parsed.text != text || parsed.layout.is_null()) {
        // Parsing without exceptions: malformed text gives a discarded value, which is cached like
        // a good one and turned away in Template.
        parsed.layout = eng::Json::parse(text, nullptr, false);
        parsed.text = text;
    }
    return parsed.layout;
}

} // namespace

void DialogueScreens::Register() {
    using eng::ScreenRegistry;
    ScreenRegistry::registerController<EventModalController>(EventModalController::SceneName);
    ScreenRegistry::registerController<EventModalLogController>(EventModalLogController::SceneName);
    ScreenRegistry::registerController<EventCharacterModalController>(
        EventCharacterModalController::sceneName);
    ScreenRegistry::registerController<ChoiceModalController>(ChoiceModalController::SceneName);
    ScreenRegistry::registerController<ButtonModalController>(ButtonModalController::SceneName);
    ScreenRegistry::registerController<DialogBoxController>(DialogBoxController::SceneName);
    eng::Layout::registerComponent("EventModalManager", [](eng::Object& object, const eng::Json&) {
        object.addComponent<EventModalManager>();
    });
}

void DialogueScreens::Open(const std::string& name, eng::Action onSuccess) {
    if (!SceneManager::Instance) {
        eng::Log::error("screen " + name + " cannot open without a SceneManager");
        return;
    }
    // Added on top of the loaded screens rather than replacing them.
    SceneManager::Instance->Load({name, SceneData::Add, std::move(onSuccess)});
}

void DialogueScreens::Close(const std::string& name) {
    if (SceneManager::Instance) SceneManager::Instance->Unload(name);
}

std::optional<eng::Json> DialogueScreens::Template(const std::string& screen, const std::string& node) {
    const auto text = eng::ScreenRegistry::layoutText(screen);
    if (!text) return std::nullopt;
    const eng::Json& layout = parsedLayout(screen, *text);
    if (layout.is_discarded()) return std::nullopt;
    // Returned as a copy, so a later parse or reset of the cache cannot change the caller's
    // template.
    if (const eng::Json* found = findNode(layout, node)) return *found;
    return std::nullopt;
}

eng::Object* DialogueScreens::Instantiate(const eng::Json& node, eng::Object* parent) {
    eng::Object* built = nullptr;
    eng::guarded("building a template", [&] {
        eng::Object& object = eng::Layout::instantiate(node, parent);
        object.setActive(true);
        // Set last, so a build that fails part way leaves nullptr as the result.
        built = &object;
    });
    return built;
}
