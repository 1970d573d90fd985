#pragma once
// Base of every screen's controller, and the pause of the screens below a window.
#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"

// Draw order of a screen's "Canvas" layer; higher draws (and takes taps) on top.
enum class SORT_ORDER { Main = 0, Other = 1, UI = 2, Modal = 3, Fade = 4 };

class SceneController : public eng::Component {
public:
    // The screen's current main routine (empty when none was requested).
    eng::RoutineHandle mainCoroutine;

    // Called by the scene manager once the screen has loaded; each screen sets itself up here.
    virtual void Loaded() = 0;

    // Ends the current main routine for good and starts `routine` as the new one.
    void RequestCoroutine(eng::Routine routine);
    // Pauses (false) or resumes (true) the main routine; a resumed routine continues where it stood.
    void SwitchCoroutineUpdate(bool flg);

    // Pause and resume every loaded screen (objects tagged "GameController") except
    // `requestController`: their main routine and their per-frame processing.
    static void StopUpdate(SceneController* requestController);
    static void RestartUpdate();
    static void SwitchUpdate(bool flg, SceneController* requestController);

    // Sort order of the child object "Canvas" of this controller's object.
    void SetCanvasSortOrder(int order);
    void SetCanvasSortOrder(SORT_ORDER order) { SetCanvasSortOrder(static_cast<int>(order)); }
};
