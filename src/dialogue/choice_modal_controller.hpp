#pragma once
// The choice window: one button per answer in a centred column over the character layer, the
// back-log button below them. An answer whose action asks a new question rebuilds the buttons
// on the same screen.
#include "dialogue/event_character_modal_controller.hpp"
#include "engine/base/action.hpp"
#include "engine/base/ordered_map.hpp"
#include "frame/scene_controller.hpp"

#include <optional>
#include <string>
#include <vector>

namespace eng {
class Button;
class Object;
} // namespace eng

class ChoiceModalController : public SceneController {
public:
    using PEOPLE_NUM = EventCharacterModalController::PEOPLE_NUM;
    using ChoiceTable = eng::OrderedMap<std::string, eng::Action>;

    static constexpr const char* SceneName = "ChoiceModal";
    // The answer template: a layout node of this screen.
    static constexpr const char* ChoiceButtonTemplate = "Prefab/ChoiceButton";
    // Vertical offset of the log button below the last answer.
    static constexpr float LogButtonPosY = -150;

    eng::Object* canvas = nullptr;
    eng::Button* logButton = nullptr;

    // The open choice (none when no choice is open), a table that arrived while it was open,
    // and whether that table is to be shown when the current answer has been handled.
    static std::optional<ChoiceTable> buttonDictionary;
    static std::optional<ChoiceTable> buttonSaveDictionary;
    static bool continueChoiceModal;

    // Asks the player to pick one label of `dic`; its action (which may be empty) runs when
    // picked. `people` selects the figures if the character layer is not open yet.
    static void Load(ChoiceTable dic, PEOPLE_NUM people);

    void Loaded() override;
    void onDestroy() override;

    // The open choice window, and its answer buttons in order (driver and tests).
    static ChoiceModalController* Current();
    const std::vector<eng::Button*>& Buttons() const { return buttons_; }

    // Vertical position of a widget in the layout's upward sense (the column is centred on 0).
    static float VerticalPosition(const eng::Object& object);

private:
    void Build();
    void Choose(const std::string& label);
    void Finish();

    std::vector<eng::Button*> buttons_;
};
