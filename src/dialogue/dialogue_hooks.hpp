#pragma once
// What the dialogue windows ask of parts that belong to other subsystems and are reached
// through a hook rather than a header: the score screen (game end) and the map's touch panel.
// Each hook is empty until its owner sets it; an empty hook does nothing, except that a game
// end without a result screen is logged as an error. Cleared with the class-wide state.
#include "calendar/day_data.hpp"

#include <functional>

struct DialogueHooks {
    // Opens the score screen for the date `now`: `gameOver` 1 after a game over, 0 after a clear
    // (Load of ResultSceneController).
    static std::function<void(const DayDate& now, int gameOver)> OpenResult;
    // Stops the avatar's walking (ResetEvent of TouchGamePanel).
    static std::function<void()> ResetFieldTouch;
    // Shows or hides the map camera (CameraActive of TouchGamePanel).
    static std::function<void(bool show)> FieldCameraActive;

    static void CallResetFieldTouch() {
        if (ResetFieldTouch) ResetFieldTouch();
    }
    static void CallFieldCameraActive(bool show) {
        if (FieldCameraActive) FieldCameraActive(show);
    }
};
