#pragma once
// The title screen: a pulsing title, the version, and one button that leads to the game.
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
