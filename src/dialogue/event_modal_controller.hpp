#pragma once
// The event window: plays one speech script page by page over the character layer, then hands
// over to a choice or queues the script's end actions and calls the caller's continuation.
// Continuations that open another event are played in the same open window.
#include "characters/character_status.hpp"
#include "dialogue/event_character_modal_controller.hpp"
#include "dialogue/read_speech.hpp"
#include "dialogue/speech_script.hpp"
#include "engine/base/action.hpp"
#include "engine/core/routine.hpp"
#include "frame/scene_controller.hpp"

#include <string>

namespace eng {
class Button;
class TapPanel;
class Text;
} // namespace eng

class EventModalController : public SceneController {
public:
    using PEOPLE_NUM = EventCharacterModalController::PEOPLE_NUM;

    static constexpr const char* SceneName = "EventModal";

    eng::Text* nameField = nullptr;
    eng::Text* textField = nullptr;
    eng::Button* skipButton = nullptr;
    eng::Button* logButton = nullptr;
    // The full-screen panel whose tap moves the speech on.
    eng::TapPanel* tapPanel = nullptr;

    // The request being played: script path, continuation and the name put in for "CharaName".
    static std::string eventPath;
    static eng::Action finishAction;
    static std::string characterName;
    // The file the request was read from: eventPath or one of its variants.
    static std::string readPath;
    // The window is open or being opened. A Load while it is set asks the open window to play
    // the new script once the current one has finished.
    static bool drawEventModal;

    std::string userName;
    bool skipFlg = false;

    // Opens an event: the script at `path`, `act` when it is over, `charactername` for
    // "CharaName" and the end actions, `people` on the character layer, `success` once the
    // window has loaded. `characterstatus` is accepted for the callers' sake and not used.
    static void Load(std::string path, eng::Action act = {}, std::string charactername = {},
                     PEOPLE_NUM people = PEOPLE_NUM::All, eng::Action success = {},
                     const CharacterStatus* characterstatus = nullptr);

    // Ends the current script: the continuation, then either the window closes or the
    // script the continuation asked for is read in it.
    void Finish();

    void Loaded() override;
    void onDestroy() override;

    // For the automation driver and tests: the open window, whether its page waits for a tap,
    // and the tap itself.
    static EventModalController* Current();
    bool WaitingForTap() const { return waitingForTap_; }
    void Tap() { tapUp_ = true; }
    // The shown speaker and text without markup.
    std::string ShownSpeaker() const;
    std::string ShownText() const;

private:
    eng::Routine ReadingRoutine();
    eng::Routine ShowPage(SpeechScript::Page page, float speed);
    void ChoiceStep(const SpeechScript& script);
    void EndStep(const SpeechScript& script);
    // True when the continuation opened another event, which is then read in this window.
    bool FinishStep();
    void CloseModal();
    void UpdateSkipButton();

    ReadSpeech reader_;
    bool tapUp_ = false;
    bool waitingForTap_ = false;
};
