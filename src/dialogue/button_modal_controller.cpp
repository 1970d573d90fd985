/*
 * Asks a yes/no question on one shared screen. Load puts the texts and actions into statics, which
 * Show copies onto the widgets, so a question can be stored before its screen exists. Answer runs
 * the chosen action, and Finish then closes the screen or shows the question that action asked.
 * drawButtonModalFlg carries this decision from Load to Finish; the update stopped by Load
 * restarts when Finish closes the screen.
 */
#include "dialogue/button_modal_controller.hpp"

#include "dialogue/dialogue_screens.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"
#include "engine/core/statics.hpp"
#include "engine/ui/widgets/button.hpp"
#include "engine/ui/widgets/text.hpp"
#include "frame/sound_manager.hpp"

std::string ButtonModalController::questionText;
std::string ButtonModalController::yesText;
std::string ButtonModalController::noText;
eng::Action ButtonModalController::yesAction;
eng::Action ButtonModalController::noAction;
bool ButtonModalController::drawButtonModalFlg = false;

namespace {

// Set by Loaded, so it is still empty while the screen is loading.
eng::Handle<ButtonModalController> current;
// An answer's action is running: a Load now is a follow-up question for the open screen.
bool answering = false;

eng::OnReset reset{[] {
    ButtonModalController::questionText.clear();
    ButtonModalController::yesText.clear();
    ButtonModalController::noText.clear();
    ButtonModalController::yesAction = {};
    ButtonModalController::noAction = {};
    ButtonModalController::drawButtonModalFlg = false;
    current.reset();
    answering = false;
}};

} // namespace

void ButtonModalController::Load(std::string question, eng::Action yesAct, eng::Action noAct, std::string yes,
                                 std::string no) {
    questionText = std::move(question);
    yesText = std::move(yes);
    noText = std::move(no);
    yesAction = std::move(yesAct);
    noAction = std::move(noAct);
    if (!drawButtonModalFlg) {
        // Set before the screen opens, so a second Load during loading only overwrites the
        // statics, and Loaded then shows the newest question.
        drawButtonModalFlg = true;
        SceneController::StopUpdate(nullptr);
        DialogueScreens::Open(SceneName);
        return;
    }
    if (answering) {
        // False tells Finish that a follow-up waits: it sets the flag again and calls Show instead
        // of closing.
        drawButtonModalFlg = false;
        return;
    }
    // Asked again while the window waits (or is still loading): the newest question replaces
    // the shown one rather than being asked twice.
    if (ButtonModalController* open = current.get()) open->Show();
}

ButtonModalController* ButtonModalController::Current() {
    return current.get();
}

void ButtonModalController::Loaded() {
    current = this;
    if (eng::Object* o = object().findChild("Canvas/Window/Question"))
        questionTmp = o->getComponent<eng::Text>();
    if (eng::Object* o = object().findChild("Canvas/Window/YesButton"))
        yesButton = o->getComponent<eng::Button>();
    if (eng::Object* o = object().findChild("Canvas/Window/NoButton"))
        noButton = o->getComponent<eng::Button>();
    Show();
}

void ButtonModalController::onDestroy() {
    if (current.get() == this) {
        current.reset();
        drawButtonModalFlg = false;
        answering = false;
    }
}

void ButtonModalController::Show() {
    SetCanvasSortOrder(SORT_ORDER::Modal);
    if (questionTmp) questionTmp->setText(questionText);
    const auto wire = [this](eng::Button* button, const std::string& label, bool yes) {
        if (!button) return;
        button->setLabel(label);
        // Show can run several times on one screen; with the old listeners left in place one click
        // would answer more than once.
        button->onClick.removeAllListeners();
        button->onClick.addListener([this, yes] { Answer(yes); });
    };
    wire(yesButton, yesText, true);
    wire(noButton, noText, false);
}

void ButtonModalController::Answer(bool yes) {
    // Both buttons go dead first, so a second click while the action runs cannot answer again.
    // Show wires them anew for a follow-up.
    if (yesButton) yesButton->onClick.removeAllListeners();
    if (noButton) noButton->onClick.removeAllListeners();
    // A copy: the action may ask a new question, which replaces the stored actions.
    const eng::Action action = yes ? yesAction : noAction;
    {
        // The destructor clears answering even when the action throws.
        struct Guard {
            Guard() { answering = true; }
            ~Guard() { answering = false; }
        } guard;
        if (action) action();
    }
    Finish();
}

void ButtonModalController::Finish() {
    if (SoundManager::Instance) SoundManager::Instance->RequestSE(SoundManager::SE::Button);
    if (drawButtonModalFlg) {
        drawButtonModalFlg = false;
        SceneController::RestartUpdate();
        // Cleared before Close, so that onDestroy of this screen no longer matches and leaves the
        // flag of a newer question alone.
        if (current.get() == this) current.reset();
        DialogueScreens::Close(SceneName);
        return;
    }
    drawButtonModalFlg = true;
    Show();
}
