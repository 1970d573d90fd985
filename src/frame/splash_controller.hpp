#pragma once
// The splash screen: the logo fades in and holds, or a tap skips it; then the title loads
// behind the curtain.
#include "engine/color.hpp"
#include "engine/routine.hpp"
#include "frame/scene_controller.hpp"

namespace eng {
class Image;
class Text;
class TapPanel;
} // namespace eng

class SplashController : public SceneController {
public:
    enum class IMAGE_STATE { Transparent = 0, Opacity = 1 };

    static constexpr float AlphaSpd = 0.75f;
    static constexpr const char* SplashPath = "Texture/Splash";
    static constexpr eng::Color StartColor{1, 1, 1, 0};

    eng::Image* drawImage = nullptr;
    eng::Color imageColor = StartColor;

    // Loads "Splash" alone.
    static void Load();

    void Loaded() override;

private:
    eng::Routine SplashRoutine();
    eng::Routine ImageSequence();
    eng::Routine FadeImage(float target);
    void ApplyColor();

    eng::Text* logoText_ = nullptr;
    eng::TapPanel* touchPanel_ = nullptr;
    bool tapped_ = false;
};
