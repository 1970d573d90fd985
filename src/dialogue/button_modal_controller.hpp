#pragma once
// The yes/no window: a question and two buttons. A question asked from inside an answer's
// action is shown on the same screen once that action has returned.
#include "engine/base/action.hpp"
#include "frame/scene_controller.hpp"

#include <string>

namespace eng {
class Button;
class Text;
} // namespace eng

class ButtonModalController : public SceneController {
public:
    static constexpr const char* SceneName = "ButtonModal";
    static constexpr const char* DefaultYes = "はい";
    static constexpr const char* DefaultNo = "いいえ";

    eng::Text* questionTmp = nullptr;
    eng::Button* yesButton = nullptr;
    eng::Button* noButton = nullptr;

    static std::string questionText;
    static std::string yesText;
    static std::string noText;
    static eng::Action yesAction;
    static eng::Action noAction;
    // The window is open. A Load from inside an answer's action clears it, which the answer's
    // finish reads as "show the new question here".
    static bool drawButtonModalFlg;

    static void Load(std::string question, eng::Action yesAct = {}, eng::Action noAct = {},
                     std::string yes = DefaultYes, std::string no = DefaultNo);

    void Loaded() override;
    void onDestroy() override;

    static ButtonModalController* Current();

private:
    void Show();
    void Answer(bool yes);
    void Finish();
};
