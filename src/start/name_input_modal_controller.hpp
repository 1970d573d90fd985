#pragma once
// The name entry between the title and the first game: a field with a suggestion, a
// confirmation, and after a reset the question whether to play the tutorial again.
#include "engine/base/action.hpp"
#include "engine/base/color.hpp"
#include "frame/scene_controller.hpp"

#include <string>
#include <string_view>

namespace eng {
class Button;
class InputField;
class Text;
} // namespace eng

class NameInputModalController : public SceneController {
public:
    static constexpr const char* SceneName = "NameInputModal";
    static constexpr const char* Suggestion = "K井";
    static constexpr const char* TutorialQuestion = "チュートリアルから始めますか？";

    eng::InputField* inputField = nullptr;
    eng::Text* inputText = nullptr;
    eng::Text* errorText = nullptr;
    eng::Button* nextButton = nullptr;
    // True while the confirmation question is open.
    bool touched = false;
    // What to do once a name was accepted.
    static eng::Action nameAction;

    static void Load(eng::Action act);
    void Finish(int tutorialNum);
    void Loaded() override;
    void update(float dt) override;

    // The text without ASCII spaces.
    static std::string WithoutSpaces(std::string_view text);
    // The next button may be pressed: the field holds at least one character besides spaces,
    // ASCII or ideographic (a name that shows as blank is no name).
    static bool CanConfirm(std::string_view fieldText);
    // The stored form of a name: markup typed by the player stays literal.
    static std::string StoredName(std::string_view fieldText);

    static NameInputModalController* Current();

private:
    void PressNext();
    // The question was answered no: the button and the field are the player's again.
    void Decline();
    // Enables or disables the next button and draws it so: greyed while it cannot be pressed.
    void SetNextEnabled(bool on);
    void Accept();
    // A hardware keyboard's space bar presses the next button: a change that only adds one
    // ASCII space to the text before it (the name's filter then drops the space).
    void OnTextChanged(const std::string& text);
    bool loaded_ = false;
    std::string lastText_;
    // The next button's colours as the screen made them, for drawing it enabled again.
    eng::Color nextFace_;
    eng::Color nextLabel_;
};
