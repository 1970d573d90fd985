/*
 * Runs the name entry around the flag `touched`: while it is false, update keeps the next button
 * in step with the field, PressNext sets it and opens the question, Decline clears it, and Accept
 * stores the name. Load parks the caller's callback in the static nameAction, so it needs no
 * controller object at that moment. Accept or Finish runs that callback and then unloads the
 * scene. Everything depends on Loaded having looked up the widgets first, which `loaded_` records.
 */
#include "start/name_input_modal_controller.hpp"

#include "characters/player_manager.hpp"
#include "dialogue/button_modal_controller.hpp"
#include "dialogue/speech_script.hpp"
#include "engine/base/utf8.hpp"
#include "engine/core/object.hpp"
#include "engine/core/statics.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/widgets/button.hpp"
#include "engine/ui/widgets/image.hpp"
#include "engine/ui/widgets/input_field.hpp"
#include "engine/ui/widgets/text.hpp"
#include "frame/input_field_observar.hpp"
#include "frame/prefs_utility.hpp"
#include "frame/scene_manager.hpp"
#include "start/name_restrictions.hpp"

#include <algorithm>

eng::Action NameInputModalController::nameAction;

namespace {
// The callback is static and outlives each controller, so the reset has to drop it together with
// whatever it captured.
eng::OnReset reset{[] { NameInputModalController::nameAction = {}; }};
}

void NameInputModalController::Load(eng::Action act) {
    nameAction = std::move(act);
    SceneController::StopUpdate(nullptr);
    if (SceneManager::Instance) SceneManager::Instance->Load({SceneName, SceneData::Add, {}});
}

NameInputModalController* NameInputModalController::Current() {
    // A controller whose Loaded has not run is passed over, because its widget pointers are still
    // null.
    for (NameInputModalController* c : eng::World::findComponents<NameInputModalController>())
        if (c->loaded_) return c;
    return nullptr;
}

std::string NameInputModalController::WithoutSpaces(std::string_view text) {
    std::string out(text);
    // Erasing single bytes cannot damage other characters: in UTF-8 the byte 0x20 occurs only as
    // the space itself. "K 井" becomes "K井", while U+3000 stays.
    std::erase(out, ' ');
    return out;
}

bool NameInputModalController::CanConfirm(std::string_view fieldText) {
    // The text is decoded first because U+3000 takes three bytes in UTF-8. Empty text and text of
    // spaces alone give false; " a" gives true at its second character.
    for (char32_t cp : eng::utf8::decode(fieldText))
        if (cp != U' ' && cp != U'\u3000') return true;
    return false;
}

std::string NameInputModalController::StoredName(std::string_view fieldText) {
    // The tags make the result non-empty even for empty text, so a blank name has to be refused on
    // the field's text beforehand, as PressNext does.
    return "<noparse>" + WithoutSpaces(fieldText) + "</noparse>";
}

void NameInputModalController::Loaded() {
    SetCanvasSortOrder(SORT_ORDER::Modal);
    const auto find = [this](const char* path) { return object().findChild(path); };
    if (eng::Object* o = find("Canvas/Panel/InputField")) {
        inputField = o->getComponent<eng::InputField>();
        if (inputField) {
            o->addComponent<NameRestrictions>()->inputField = inputField;
            auto* observar = o->addComponent<InputFieldObservar>();
            observar->inputField = inputField;
            if (eng::Object* t = find("Canvas/Panel/InputText")) inputText = t->getComponent<eng::Text>();
            observar->textData = inputText;
            observar->Observe();
        }
    }
    if (eng::Object* o = find("Canvas/Panel/ErrorText")) errorText = o->getComponent<eng::Text>();
    if (eng::Object* o = find("Canvas/Panel/NextButton")) nextButton = o->getComponent<eng::Button>();
    if (errorText) errorText->object().setActive(false);
    if (inputField) {
        // The suggestion goes in before the listener is added, so filling the field is not taken
        // for typing. lastText_ is read back from the field and so holds what the field really
        // kept.
        inputField->setText(Suggestion);
        lastText_ = inputField->text();
        inputField->onValueChanged.addListener([this](const std::string& text) { OnTextChanged(text); });
        inputField->focus();
    }
    if (nextButton) {
        // The colours must be taken before SetNextEnabled first runs, or a greyed shade would be
        // remembered as the normal one.
        if (auto* face = nextButton->object().getComponent<eng::Image>()) nextFace_ = face->color();
        if (eng::Text* label = nextButton->labelText()) nextLabel_ = label->color();
        nextButton->onClick.addListener([this] { PressNext(); });
    }
    loaded_ = true;
}

void NameInputModalController::update(float) {
    if (!loaded_ || !inputField) return;
    const std::string& text = inputField->text();
    if (errorText) {
        const int limit = inputField->characterLimit();
        // A limit of zero or less means unlimited. The length is counted in characters, not bytes:
        // "K井" counts as 2 although it takes 4 bytes.
        const bool tooLong = limit > 0 && eng::utf8::length(text) > std::size_t(limit);
        if (errorText->object().activeSelf() != tooLong) errorText->object().setActive(tooLong);
    }
    // While `touched` is set the button stays as PressNext left it, disabled, whatever the field
    // holds.
    if (!touched) SetNextEnabled(CanConfirm(text));
}

void NameInputModalController::SetNextEnabled(bool on) {
    // update calls this every frame, so an unchanged state returns early. The grey is computed
    // from the remembered colours, not the current ones, so repeated disabling does not fade the
    // button further.
    if (!nextButton || nextButton->interactable() == on) return;
    nextButton->setInteractable(on);
    if (auto* face = nextButton->object().getComponent<eng::Image>())
        face->setColor(on ? nextFace_ : nextFace_.withAlpha(nextFace_.a * 0.35f));
    if (eng::Text* label = nextButton->labelText())
        label->setColor(on ? nextLabel_ : nextLabel_.withAlpha(nextLabel_.a * 0.6f));
}

void NameInputModalController::OnTextChanged(const std::string& text) {
    const std::string before = lastText_;
    // Recorded for ignored changes too, so the next comparison is made against the text directly
    // before it.
    lastText_ = text;
    // Sizes are in bytes, and one ASCII space adds exactly one. From "K井" to "K 井" the first space
    // is at 1, and removing it gives the old text, so the button is pressed. Two pasted spaces add
    // two bytes and are ignored.
    if (text.size() != before.size() + 1) return;
    const std::size_t at = text.find(' ');
    if (at == std::string::npos || text.substr(0, at) + text.substr(at + 1) != before) return;
    PressNext();
}

void NameInputModalController::PressNext() {
    // The space bar gets here without passing the button's disabled state, so an open question and
    // a blank name are both checked again.
    if (touched || !inputField || !CanConfirm(inputField->text())) return;
    touched = true;
    SetNextEnabled(false);
    ButtonModalController::Load(
        // Shown as typed: a typed closing tag must not end the literal run early.
        SpeechScript::LiteralName(StoredName(inputField->text())) + "でよろしいですか？",
        [this] { Accept(); }, [this] { Decline(); });
}

void NameInputModalController::Decline() {
    touched = false;
    if (!inputField) return;
    SetNextEnabled(CanConfirm(inputField->text()));
    // The tap on the answer took the focus away; typing goes on in the field, in every front end.
    inputField->focus();
}

void NameInputModalController::Accept() {
    PlayerManager* player = PlayerManager::GetInstance();
    // The name is saved before the tutorial question opens, so it is kept whichever answer
    // follows. The field is read again here, not carried over from the question.
    player->Mystatus.Mydata.Name = StoredName(inputField ? inputField->text() : "");
    player->SavePlayerData();
    // With the value 0, which is also the default, there is nothing to ask and the entry closes.
    // `touched` stays set on this path, so the next button cannot be pressed again.
    if (PrefsUtility::GetInt(PrefsKey::Tutorial, 0) == 0) {
        if (nameAction) nameAction();
        if (SceneManager::Instance) SceneManager::Instance->Unload(SceneName);
        return;
    }
    ButtonModalController::Load(
        TutorialQuestion, [this] { Finish(0); }, [this] { Finish(3); });
}

void NameInputModalController::Finish(int tutorialNum) {
    // The callback runs before the preference is written, so code it calls directly still reads
    // the old tutorial value.
    if (nameAction) nameAction();
    PrefsUtility::SetInt(PrefsKey::Tutorial, tutorialNum);
    if (SceneManager::Instance) SceneManager::Instance->Unload(SceneName);
}
