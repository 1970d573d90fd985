/*
 * Plays the splash images with two routines: SplashRoutine starts ImageSequence and watches both
 * it and the tap flag, and whichever comes first leads to the title behind the fade. Loaded must
 * fill the image lists and find the panel before the routines start. imageColor is shared by the
 * steps and carries the alpha from one fade to the next.
 */
#include "start/splash_controller.hpp"

#include "engine/base/log.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/textures.hpp"
#include "engine/ui/widgets/image.hpp"
#include "engine/ui/widgets/tap_panel.hpp"
#include "frame/adg_movie_manager.hpp"
#include "frame/fade_contorller.hpp"
#include "frame/scene_manager.hpp"
#include "start/title_controller.hpp"

#include <algorithm>

void SplashController::Load() {
    if (SceneManager::Instance) SceneManager::Instance->Load({"Splash", SceneData::Main, {}});
}

void SplashController::Loaded() {
    imageColor = StartColor;
    // The advert manager starts here and from now on lives on its own, past this screen.
    // (Its object left the screen when it registered.)
    if (ADGMovieManager* adverts = ADGMovieManager::Instance()) adverts->object().setActive(true);
    if (eng::Object* img = object().findChild("Canvas/DrawImage"))
        drawImage = img->getComponent<eng::Image>();
    // A missing or damaged image has been reported (with a zero size) and is left out.
    images.clear();
    sizes_.clear();
    for (std::string& path : eng::Textures::list(SplashPath))
        if (const eng::ImageSize size = eng::Textures::size(path); !size.empty()) {
            // Both lists grow together, so one index gives a path and its size. The path is moved
            // only after its size has been read.
            images.push_back(std::move(path));
            sizes_.push_back(size);
        }
    if (images.empty()) eng::Log::warning(std::string("no splash images in ") + SplashPath);
    if (eng::Object* panel = object().findChild("Canvas/TouchPanel")) {
        touchPanel_ = panel->getComponent<eng::TapPanel>();
        if (touchPanel_) touchPanel_->onTap.addListener([this] { tapped_ = true; });
    }
    ApplyColor();
    RequestCoroutine(SplashRoutine());
}

eng::Routine SplashController::SplashRoutine() {
    // A tap made before the sequence starts is forgotten.
    tapped_ = false;
    // The sequence is stepped here, one step a frame, so that a tap ends it at once.
    eng::Routine sequence = ImageSequence();
    const eng::RoutineHandle handle = startRoutine(std::move(sequence), "Splash.ImageSequence");
    while (!handle.finished() && !tapped_)
        co_await eng::nextFrame();
    // Only a tap leaves the sequence unfinished here. Cancelling it stops the fade where it is, so
    // the image keeps its current alpha while the curtain closes.
    if (!handle.finished()) cancelRoutine(handle);

    if (touchPanel_) touchPanel_->object().destroy();
    touchPanel_ = nullptr;
    FadeContorller::Load([] { TitleController::Load(); }, FadeContorller::High);
}

eng::Routine SplashController::ImageSequence() {
    const float gap = 0.25f;
    // With no images the loop body never runs, the sequence finishes at once and the title
    // follows.
    for (int i = 0; i < int(images.size()); ++i) {
        ShowImage(i);
        co_await FadeImage(float(IMAGE_STATE::Opacity));
        // The hold counts to 1 at 0.75 per second, about 1.33 seconds, which is as long as one
        // fade.
        float hold = eng::Engine::current().deltaTime() * AlphaSpd;
        while (hold < 1.0f) {
            co_await eng::eyeFrame();
            hold += eng::Engine::current().deltaTime() * AlphaSpd;
        }
        if (i + 1 == int(images.size())) break; // the last image stays
        co_await FadeImage(float(IMAGE_STATE::Transparent));
        co_await eng::eyeSeconds(gap);
    }
}

void SplashController::ShowImage(int index) {
    shownImage = index;
    if (!drawImage) return;
    const eng::ImageSize size = sizes_[std::size_t(index)];
    drawImage->setSprite(images[std::size_t(index)]);
    drawImage->object().rect().size = {float(size.width), float(size.height)};
    ApplyColor();
}

eng::Routine SplashController::FadeImage(float target) {
    // Starting from the current alpha lets the same code fade both ways: from 1 towards 0, t =
    // 0.25 gives 0.75.
    const float a0 = imageColor.a;
    float t = 0;
    do {
        // A frame of 0.1 seconds adds 0.075. The clamp stops a long frame from overshooting, so
        // the last step lands on the target.
        t = std::clamp(t + eng::Engine::current().deltaTime() * AlphaSpd, 0.0f, 1.0f);
        imageColor.a = a0 + (target - a0) * t;
        ApplyColor();
        co_await eng::eyeFrame();
    } while (t < 1.0f);
}

void SplashController::ApplyColor() {
    if (drawImage) drawImage->setColor(imageColor);
}
