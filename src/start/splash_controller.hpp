#pragma once
// The splash screen: each image of Texture/Splash in turn fades in, holds and fades out; the
// last one stays. A tap skips the rest; then the title loads behind the curtain.
#include "engine/base/color.hpp"
#include "engine/core/routine.hpp"
#include "engine/io/png.hpp"
#include "frame/scene_controller.hpp"

#include <string>
#include <vector>

namespace eng {
class Image;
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
    // The images shown, in order: those of SplashPath that can be drawn.
    std::vector<std::string> images;
    // The one on screen (-1 before the first).
    int shownImage = -1;

    // Loads "Splash" alone.
    static void Load();

    void Loaded() override;

private:
    eng::Routine SplashRoutine();
    eng::Routine ImageSequence();
    eng::Routine FadeImage(float target);
    void ShowImage(int index);
    void ApplyColor();

    std::vector<eng::ImageSize> sizes_; // native sizes of `images`
    eng::TapPanel* touchPanel_ = nullptr;
    bool tapped_ = false;
};
