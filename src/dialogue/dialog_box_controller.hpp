#pragma once
// The message box: one message typed like a speech; a tap completes it, the next tap closes it
// and only then runs the caller's continuation. It does not pause the screens below.
#include "dialogue/read_speech.hpp"
#include "engine/base/action.hpp"
#include "engine/core/routine.hpp"
#include "frame/scene_controller.hpp"

#include <string>

namespace eng {
class TapPanel;
class Text;
} // namespace eng

class DialogBoxController : public SceneController {
public:
    static constexpr const char* SceneName = "DialogBox";
    // What a button says whose screen is not part of the game yet.
    static constexpr const char* NotReadyText = "この画面はまだ\n準備中のようだ・・・。";

    eng::Text* textField = nullptr;
    eng::TapPanel* tapPanel = nullptr;

    // The latest request. Messages are shown one at a time in the order asked; each keeps its
    // own continuation.
    static std::string dialogText;
    static eng::Action finishAction;

    // Shows `text`; `act` runs after the player has read and dismissed it, `successAct` as soon
    // as the box has loaded.
    static void Load(std::string text, eng::Action act = {}, eng::Action successAct = {});
    // NotReadyText for the screen `name`, which is also written to the log.
    static void LoadNotReady(const std::string& name);

    void Loaded() override;
    void onDestroy() override;
    // Runs the shown message's `successAct` (once the box has loaded).
    void RunSuccess();

    // The open box (driver and tests).
    static DialogBoxController* Current();
    bool WaitingForTap() const { return waitingForTap_; }
    void Tap() { tapUp_ = true; }
    std::string ShownText() const;

private:
    eng::Routine ShowRoutine();
    void Finish();

    std::string text_;
    eng::Action act_;
    eng::Action success_;
    ReadSpeech reader_;
    bool tapUp_ = false;
    bool waitingForTap_ = false;
};
