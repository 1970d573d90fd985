/*
 * Boots the application: the boot components activate an object one frame late and replace the
 * loaded screens with "Root", whose component then sets engine options, creates the sound and
 * scene managers and opens the splash.
 */
#include "start/root.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/statics.hpp"
#include "engine/ui/screens.hpp"
#include "frame/scene_manager.hpp"
#include "frame/sound_manager.hpp"
#include "start/splash_controller.hpp"

bool Root::FirstAwake = false;

namespace {
eng::OnReset reset{[] { Root::FirstAwake = false; }};

eng::Routine ActivateNextFrame(eng::Object* target) {
    co_await eng::nextFrame();
    // A null target, as when the child "BeforeRoot" was not found, makes the routine end without
    // effect.
    if (target) target->setActive(true);
}
} // namespace

void Root::awake() {
    FirstAwake = true;
    auto& engine = eng::Engine::current();
    engine.setTargetFrameRate(30);
    engine.setMultiTouch(false);
    common = object().findChild("Common");
    debugTexts.clear();
    if (eng::Object* holder = object().findChild("Canvas/DebugTexts"))
        for (eng::Object* text : holder->children())
            debugTexts.push_back(text);
    for (eng::Object* text : debugTexts)
        text->setActive(false);
}

void Root::start() {
    SoundManager::Create(common ? common : &object());
    // The scene manager has to be added before the next line, because SplashController::Load does
    // nothing while SceneManager::Instance is null.
    object().addComponent<SceneManager>();
    SplashController::Load();
}

void AwakeBeforeRoot::start() {
    if (!beforeRootObj) beforeRootObj = object().findChild("BeforeRoot");
    startRoutine(ActivateNextFrame(beforeRootObj), "AwakeBeforeRoot");
}

void BeforeRootScene::start() {
    // Single mode: everything loaded so far closes, then the root screen comes up alone.
    for (const std::string& screen : eng::Screens::loaded())
        eng::Screens::unloadAsync(screen);
    eng::Screens::loadAsync("Root");
}
