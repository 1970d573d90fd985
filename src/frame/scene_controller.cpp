/*
 * Keeps one main routine per screen and lets a window pause the others. StopUpdate and
 * RestartUpdate go through SwitchUpdate, which finds the controllers by tag and switches both
 * their routine and their enabled flag.
 */
#include "frame/scene_controller.hpp"

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/canvas.hpp"

void SceneController::RequestCoroutine(eng::Routine routine) {
    // Without the cancel, the old routine would run on beside the new one with no handle left here
    // to stop it.
    if (mainCoroutine && !mainCoroutine.finished()) cancelRoutine(mainCoroutine);
    mainCoroutine = startRoutine(std::move(routine));
}

void SceneController::SwitchCoroutineUpdate(bool flg) {
    if (!mainCoroutine) return;
    if (flg)
        startRoutine(mainCoroutine);
    else
        stopRoutine(mainCoroutine);
}

void SceneController::StopUpdate(SceneController* requestController) {
    SwitchUpdate(false, requestController);
}

void SceneController::RestartUpdate() {
    SwitchUpdate(true, nullptr);
}

void SceneController::SwitchUpdate(bool flg, SceneController* requestController) {
    for (eng::Object* obj : eng::World::findWithTag("GameController")) {
        auto* controller = obj->getComponent<SceneController>();
        // RestartUpdate passes null, which matches no controller here, so it resumes every tagged
        // one.
        if (!controller || controller == requestController) continue;
        controller->SwitchCoroutineUpdate(flg);
        controller->setEnabled(flg);
    }
}

void SceneController::SetCanvasSortOrder(int order) {
    eng::Object* canvasObj = object().findChild("Canvas");
    if (!canvasObj) return;
    if (auto* canvas = canvasObj->getComponent<eng::Canvas>()) canvas->setSortOrder(order);
}
