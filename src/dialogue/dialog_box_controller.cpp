#include "dialogue/dialog_box_controller.hpp"

#include "dialogue/dialogue_screens.hpp"
#include "dialogue/text_speech_layout.hpp"
#include "engine/base/log.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/statics.hpp"
#include "engine/ui/widgets/tap_panel.hpp"
#include "engine/ui/widgets/text.hpp"
#include "frame/prefs_utility.hpp"
#include "frame/sound_manager.hpp"

#include <deque>
#include <functional>
#include <optional>
#include <utility>

std::string DialogBoxController::dialogText;
eng::Action DialogBoxController::finishAction;

namespace {

struct Request {
    std::string text;
    eng::Action act;
    eng::Action success;
};
// Messages waiting for the box, oldest first; the box takes the front one when it loads.
std::deque<Request> pending;
// A box is requested or up. One at a time: a message asked for meanwhile waits its turn.
bool boxUp = false;
eng::Handle<DialogBoxController> current;

eng::OnReset reset{[] {
    DialogBoxController::dialogText.clear();
    DialogBoxController::finishAction = {};
    pending.clear();
    boxUp = false;
    current.reset();
}};

void openBox() {
    boxUp = true;
    DialogueScreens::Open(DialogBoxController::SceneName, [] {
        if (DialogBoxController* box = DialogBoxController::Current()) box->RunSuccess();
    });
}

} // namespace

void DialogBoxController::LoadNotReady(const std::string& name) {
    eng::Log::warning("画面がありません: " + name);
    Load(NotReadyText);
}

void DialogBoxController::Load(std::string text, eng::Action act, eng::Action successAct) {
    dialogText = text;
    finishAction = act;
    pending.push_back({std::move(text), std::move(act), std::move(successAct)});
    if (!boxUp) openBox();
}

DialogBoxController* DialogBoxController::Current() {
    return current.get();
}

std::string DialogBoxController::ShownText() const {
    return textField ? textField->plainText() : std::string();
}

void DialogBoxController::RunSuccess() {
    const eng::Action success = std::move(success_);
    success_ = {};
    if (success) success();
}

void DialogBoxController::Loaded() {
    SetCanvasSortOrder(SORT_ORDER::Modal);
    if (!pending.empty()) {
        text_ = std::move(pending.front().text);
        act_ = std::move(pending.front().act);
        success_ = std::move(pending.front().success);
        pending.pop_front();
    }
    current = this;
    if (eng::Object* o = object().findChild("Canvas/Window/Text")) textField = o->getComponent<eng::Text>();
    if (eng::Object* o = object().findChild("Canvas/TapPanel")) tapPanel = o->getComponent<eng::TapPanel>();
    if (textField) textField->setText("");
    if (tapPanel) tapPanel->onTap.addListener([this] { tapUp_ = true; });
    tapUp_ = false;
    RequestCoroutine(ShowRoutine());
}

void DialogBoxController::onDestroy() {
    // Closed with everything else: the next message opens a new box.
    if (current.get() == this) {
        current.reset();
        boxUp = false;
    }
}
eng::Routine DialogBoxController::ShowRoutine() {
    const float speed = PrefsUtility::GetFloat(PrefsKey::ReadSpeed, ReadSpeech::DefaultReadSpeed);
    std::optional<TextSpeechLayout> layout;
    if (textField) {
        layout.emplace(*textField);
        reader_.ReadingSpeech(*layout, text_);
    } else {
        reader_.Reading(text_);
    }
    const auto show = [this] {
        if (textField) textField->setText(reader_.ReadDrawSpeech);
    };
    const auto sound = [] {
        if (SoundManager::Instance) SoundManager::Instance->RequestSE(SoundManager::SE::TextRead);
    };
    const std::function<bool()> step = [this, &show, &sound] {
        if (!reader_.MoveNext()) return false;
        show();
        if (tapUp_) {
            tapUp_ = false;
            reader_.RunToEnd();
            show();
        }
        sound();
        return true;
    };
    // Where no step is seen the message appears whole, with one sound.
    const std::function<void()> toEnd = [this, &sound] {
        if (reader_.Done()) return;
        reader_.RunToEnd();
        sound();
    };
    co_await eng::eyeReveal(speed, step, toEnd);
    show();
    // A tap while the message was still typing only completed it; closing takes a new one.
    tapUp_ = false;
    waitingForTap_ = true;
    const auto tapped = [this] { return tapUp_; };
    co_await eng::until(tapped);
    waitingForTap_ = false;
    tapUp_ = false;
    Finish();
}

void DialogBoxController::Finish() {
    if (current.get() == this) current.reset();
    boxUp = false;
    DialogueScreens::Close(SceneName);
    const eng::Action act = std::move(act_);
    act_ = {};
    if (act) act();
    // Messages asked for while this one was up come next, unless the continuation opened one.
    if (!boxUp && !pending.empty()) openBox();
}
