/*
 * Asks the player to pick one of several labelled answers and runs the action stored under that
 * label. Load stores the table, stops the update and opens the character layer, whose callback
 * opens this screen; Build makes the buttons, Choose logs and runs the answer, and Finish closes
 * or rebuilds. A filled buttonDictionary means a choice is open, so a Load from inside an action
 * waits in buttonSaveDictionary until Finish swaps it in.
 */
#include "dialogue/choice_modal_controller.hpp"

#include "characters/player_manager.hpp"
#include "dialogue/dialogue_screens.hpp"
#include "dialogue/event_modal_log_controller.hpp"
#include "dialogue/speech_script.hpp"
#include "engine/base/log.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"
#include "engine/core/statics.hpp"
#include "engine/ui/widgets/button.hpp"
#include "frame/frame_hooks.hpp"
#include "frame/sound_manager.hpp"

std::optional<ChoiceModalController::ChoiceTable> ChoiceModalController::buttonDictionary;
std::optional<ChoiceModalController::ChoiceTable> ChoiceModalController::buttonSaveDictionary;
bool ChoiceModalController::continueChoiceModal = false;

namespace {

eng::Handle<ChoiceModalController> current;

eng::OnReset reset{[] {
    ChoiceModalController::buttonDictionary.reset();
    ChoiceModalController::buttonSaveDictionary.reset();
    ChoiceModalController::continueChoiceModal = false;
    current.reset();
}};

std::string red(const std::string& text) {
    return "<color=#FF0000>" + text + "</color>";
}

} // namespace

void ChoiceModalController::Load(ChoiceTable dic, PEOPLE_NUM people) {
    if (buttonDictionary) {
        // Asked while an answer is being handled: shown on the open screen afterwards.
        continueChoiceModal = true;
        // Only one table can wait: a further Load before Finish replaces it. The people argument
        // is ignored on this path.
        buttonSaveDictionary = std::move(dic);
        return;
    }
    // Stored before anything opens, so a Load during the opening already counts as a second one.
    buttonDictionary = std::move(dic);
    FrameHooks::CallResetFieldTouch();
    SceneController::StopUpdate(nullptr);
    EventCharacterModalController::Load(people, [] { DialogueScreens::Open(SceneName); });
}

ChoiceModalController* ChoiceModalController::Current() {
    return current.get();
}

float ChoiceModalController::VerticalPosition(const eng::Object& object) {
    // The layout's y axis points down; the column is described upwards.
    return -object.rect().anchoredPosition.y;
}

void ChoiceModalController::Loaded() {
    current = this;
    canvas = object().findChild("Canvas");
    if (eng::Object* o = object().findChild("Canvas/LogButton")) logButton = o->getComponent<eng::Button>();
    // Added here and not in Build, which runs again for a follow-up and would add it twice.
    if (logButton) logButton->onClick.addListener([] { EventModalLogController::Load(); });
    Build();
}

void ChoiceModalController::onDestroy() {
    // Closed with everything else (a screen loaded alone): no choice is open any more.
    if (current.get() == this) {
        current.reset();
        buttonDictionary.reset();
        buttonSaveDictionary.reset();
        continueChoiceModal = false;
    }
}

void ChoiceModalController::Build() {
    SetCanvasSortOrder(SORT_ORDER::Modal);
    buttons_.clear();
    if (logButton) logButton->object().setActive(!EventCharacterModalController::LogQueueData.empty());
    if (!canvas) return;
    // A copy, so that destroying children cannot disturb the loop. The previous answers go; the
    // back panel and the log button stay.
    const std::vector<eng::Object*> children = canvas->children();
    for (eng::Object* child : children)
        if (child->name() != "BackPanel" && (!logButton || child != &logButton->object())) child->destroy();

    const auto buttonTemplate = DialogueScreens::Template(SceneName, ChoiceButtonTemplate);
    if (!buttonTemplate) {
        eng::Log::error("ChoiceModal: no answer template " + std::string(ChoiceButtonTemplate));
        return;
    }
    float h = 0;
    if (auto rect = buttonTemplate->find("rect"); rect != buttonTemplate->end() && rect->contains("size"))
        h = (*rect)["size"][1].get<float>();

    const std::size_t n = buttonDictionary ? buttonDictionary->size() : 0;
    // The first answer sits half the column's span above the centre. With h = 100 and three
    // answers y runs 100, 0, -100 and ends at -200; the log button is then at -200 - 150 = -350,
    // written as 350 because the layout's y points down. Testing n > 0 keeps the unsigned n - 1
    // from wrapping.
    float y = h * 0.5f * float(n > 0 ? n - 1 : 0);
    if (buttonDictionary)
        for (const auto& entry : *buttonDictionary) {
            const std::string& label = entry.first;
            eng::Object* obj = DialogueScreens::Instantiate(*buttonTemplate, canvas);
            if (!obj) break;
            obj->setName(label);
            obj->rect().anchoredPosition = {0, -y};
            if (auto* button = obj->getComponentInChildren<eng::Button>(true)) {
                button->setLabel(label);
                // The label is captured by value, since the table it comes from may be replaced
                // while the screen stays open.
                button->onClick.addListener([this, label] { Choose(label); });
                buttons_.push_back(button);
            }
            y -= float(int(h));
        }
    if (logButton) logButton->object().rect().anchoredPosition = {0, -(y + LogButtonPosY)};
}

void ChoiceModalController::Choose(const std::string& label) {
    for (eng::Button* button : buttons_)
        button->onClick.removeAllListeners();
    auto& log = EventCharacterModalController::LogQueueData;
    // Name and label are logged before the action runs, so that whatever the action logs follows
    // them.
    log.push_back(red(SpeechScript::LiteralName(PlayerManager::GetInstance()->Mystatus.Mydata.Name)));
    log.push_back(red(label));
    // A copy: the action may open a new choice, which replaces the table.
    eng::Action action;
    if (buttonDictionary)
        if (const eng::Action* found = buttonDictionary->find(label)) action = *found;
    if (action) action();
    Finish();
}

void ChoiceModalController::Finish() {
    if (SoundManager::Instance) SoundManager::Instance->RequestSE(SoundManager::SE::Button);
    if (continueChoiceModal) {
        continueChoiceModal = false;
        buttonDictionary = std::move(buttonSaveDictionary);
        // A moved-from optional still counts as filled, so it has to be emptied explicitly.
        buttonSaveDictionary.reset();
        Build();
        return;
    }
    SceneController::RestartUpdate();
    buttonDictionary.reset();
    // With current cleared, onDestroy of this screen skips its cleanup and cannot wipe a choice
    // opened after it.
    if (current.get() == this) current.reset();
    DialogueScreens::Close(SceneName);
}
