#pragma once
// The title screen: a pulsing title, the version, and one button that leads to the game.
#include "engine/base/action.hpp"
#include "frame/scene_controller.hpp"

#include <string>

namespace eng {
class Button;
class Object;
class Text;
} // namespace eng

class TitleController : public SceneController {
public:
    static constexpr float scaleChangerValue = 0.025f;
    // The application's version string, set by the program at start.
    static std::string ApplicationVersion;
    // Loads the game screen; set where the screens are registered (the game screen sits above
    // this folder). Cleared with the class-wide state.
    static eng::Action LoadGame;

    eng::Button* nextButton = nullptr;
    eng::Object* titleImage = nullptr;
    eng::Text* versionText = nullptr;
    // Seconds since the title appeared.
    float scaleCnt = 0;

    // Loads "Title" alone.
    static void Load();
    // Closes the curtain and, behind it, loads the game screen.
    static void NextScene();

    void Loaded() override;
    void update(float dt) override;

private:
    bool loaded_ = false;
};
