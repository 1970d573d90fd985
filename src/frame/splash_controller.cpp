/*
 * Shows the logo and then hands over to the title. Loaded looks up the widgets and starts
 * SplashRoutine, which runs ImageSequence as a second routine and waits for its end or for a tap,
 * reported through tapped_. Either way the touch panel goes and the fade is given the callback
 * that loads the title.
 */
#include "frame/splash_controller.hpp"

#include "engine/engine.hpp"
#include "engine/object.hpp"
#include "engine/widgets/image.hpp"
#include "engine/widgets/tap_panel.hpp"
#include "engine/widgets/text.hpp"
#include "frame/fade_contorller.hpp"
#include "frame/scene_manager.hpp"
#include "frame/title_controller.hpp"

#include <algorithm>

void SplashController::Load() {
    if (SceneManager::Instance) SceneManager::Instance->Load({"Splash", SceneData::Main, {}});
}

void SplashController::Loaded() {
    imageColor = StartColor;
    if (eng::Object* img = object().findChild("Canvas/DrawImage")) {
        drawImage = img->getComponent<eng::Image>();
        logoText_ = img->getComponentInChildren<eng::Text>(true);
    }
    if (eng::Object* panel = object().findChild("Canvas/TouchPanel")) {
        touchPanel_ = panel->getComponent<eng::TapPanel>();
        if (touchPanel_) touchPanel_->onTap.addListener([this] { tapped_ = true; });
    }
    // Sets the transparent start colour at once, before the fade takes its first step.
    ApplyColor();
    RequestCoroutine(SplashRoutine());
}

eng::Routine SplashController::SplashRoutine() {
    tapped_ = false;
    // The sequence is stepped here, one step a frame, so that a tap ends it at once.
    eng::Routine sequence = ImageSequence();
    const eng::RoutineHandle handle = startRoutine(std::move(sequence), "Splash.ImageSequence");
    while (!handle.finished() && !tapped_)
        co_await eng::nextFrame();
    // After a tap the sequence is still alive as a routine of its own and would go on changing the
    // colour.
    if (!handle.finished()) cancelRoutine(handle);

    if (touchPanel_) touchPanel_->object().destroy();
    touchPanel_ = nullptr;
    FadeContorller::Load([] { TitleController::Load(); }, FadeContorller::High);
}

// The game ships one splash image (the logo); the sequence ends after its fade-in and hold.
eng::Routine SplashController::ImageSequence() {
    co_await FadeImage(1.0f);
    float hold = eng::Engine::current().deltaTime() * AlphaSpd;
    while (hold < 1.0f) {
        co_await eng::nextFrame();
        hold += eng::Engine::current().deltaTime() * AlphaSpd;
    }
}

eng::Routine SplashController::FadeImage(float target) {
    const float a0 = imageColor.a;
    float t = 0;
    do {
        // The clamp makes the last step land on the target: with AlphaSpd 0.75 and frames of 0.1,
        // 13 steps reach t = 0.975 and the 14th gives 1 rather than 1.05.
        t = std::clamp(t + eng::Engine::current().deltaTime() * AlphaSpd, 0.0f, 1.0f);
        imageColor.a = a0 + (target - a0) * t;
        ApplyColor();
        co_await eng::nextFrame();
    } while (t < 1.0f);
}

void SplashController::ApplyColor() {
    if (drawImage) drawImage->setColor(imageColor);
    // The text keeps its own colour and follows the image in alpha alone.
    if (logoText_) logoText_->setColor(logoText_->color().withAlpha(imageColor.a));
}
