#include "frame/fade_contorller.hpp"

#include "engine/base/guarded.hpp"
#include "engine/base/log.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/core/statics.hpp"
#include "engine/ui/screens.hpp"
#include "engine/ui/widgets/image.hpp"
#include "frame/frame_hooks.hpp"
#include "frame/scene_manager.hpp"

#include <algorithm>
#include <exception>

eng::Action FadeContorller::fadeEndAction;
int FadeContorller::fadeSpeed = FadeContorller::Low;
bool FadeContorller::drawFadeFlg = false;
eng::Action FadeContorller::RunEndEventActions;

namespace {
eng::OnReset reset{[] {
    FadeContorller::fadeEndAction = {};
    FadeContorller::fadeSpeed = FadeContorller::Low;
    FadeContorller::drawFadeFlg = false;
    FadeContorller::RunEndEventActions = {};
}};

// What runs behind the curtain must not keep it closed for good by throwing.
void runBehindCurtain(const eng::Action& fn) {
    if (fn) eng::guarded("an action behind the fade curtain", fn);
}
} // namespace

void FadeContorller::Load(eng::Action action, int speed) {
    if (drawFadeFlg) {
        if (action) action();
        return;
    }
    if (!SceneManager::Instance) {
        // Without the screen stack there is no curtain to draw; the change still has to happen.
        eng::Log::error("FadeContorller.Load: no SceneManager; running the action without a curtain");
        if (action) action();
        return;
    }
    fadeEndAction = std::move(action);
    fadeSpeed = speed;
    drawFadeFlg = true;
    SceneManager::Instance->Load({SceneName, SceneData::Add, {}});
}

void FadeContorller::Loaded() {
    SetCanvasSortOrder(SORT_ORDER::Fade);
    // The avatar stops walking while the curtain is down (set once the field's touch panel exists).
    FrameHooks::CallResetFieldTouch();
    maskImage = object().getComponentInChildren<eng::Image>(true);
    RequestCoroutine(FadeRoutine());
}

eng::Routine FadeContorller::FadeRoutine() {
    eng::Screens::unloadUnusedAssets();
    co_await CurtainStep(1.0f);

    // The changes the finished event asked for come first, then the caller's own.
    runBehindCurtain(RunEndEventActions);
    runBehindCurtain(fadeEndAction);

    co_await eng::eyeSeconds(0.75f);
    while (SceneManager::Instance && SceneManager::Instance->IsLoading())
        co_await eng::nextFrame();
    co_await CurtainStep(0.0f);

    if (SceneManager::Instance) SceneManager::Instance->Unload(object().name());
    drawFadeFlg = false;
}

eng::Routine FadeContorller::CurtainStep(float next) {
    if (!maskImage) co_return;
    eng::Color color = maskImage->color();
    const float a0 = color.a;
    const float rate = float(fadeSpeed + 1);
    float t = 0;
    do {
        t = std::clamp(t + eng::Engine::current().deltaTime() * rate, 0.0f, 1.0f);
        color.a = a0 + (next - a0) * t;
        maskImage->setColor(color);
        co_await eng::eyeFrame();
    } while (t < 1.0f);
}
