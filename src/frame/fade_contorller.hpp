#pragma once
// The fade curtain: closes, runs what must change behind it, waits for loads, opens again.
#include "engine/base/action.hpp"
#include "engine/core/routine.hpp"
#include "frame/scene_controller.hpp"

namespace eng {
class Image;
}

// The fade curtain's controller ("Controller" misspelt, as everywhere that names it).
class FadeContorller : public SceneController {
public:
    // Closing and opening take 1 / (speed + 1) seconds each.
    enum FADE_SPEED { Low = 0, Normal = 1, High = 3 };

    static constexpr const char* SceneName = "Fade";

    // The curtain; only its alpha changes.
    eng::Image* maskImage = nullptr;

    // What runs once the curtain is fully closed.
    static eng::Action fadeEndAction;
    static int fadeSpeed;
    // True from the request of a fade until its screen is unloaded.
    static bool drawFadeFlg;
    // Runs the changes a finished event queued, before the caller's own; set by the event
    // manager, which sits above this folder. Empty does nothing; cleared with the class-wide state.
    static eng::Action RunEndEventActions;

    // Starts a fade that runs `action` behind the closed curtain. While a fade is up, runs
    // `action` at once instead and leaves the running fade as it is.
    static void Load(eng::Action action, int speed);

    void Loaded() override;

private:
    eng::Routine FadeRoutine();
    eng::Routine CurtainStep(float next);
};
