#pragma once
// What the dialogue windows ask of parts that belong to other subsystems and are reached
// through a hook rather than a header: the score screen (game end), the map's camera, and the
// controls of the game screen that the character window hides while it is up.
// Each hook is empty until its owner sets it; an empty hook does nothing, except that a game
// end without a result screen is logged as an error. Cleared with the class-wide state.
#include "calendar/day_data.hpp"

#include <functional>

struct DialogueHooks {
    // Opens the score screen for the date `now`: `gameOver` 1 after a game over, 0 after a clear
    // (Load of ResultSceneController).
    static std::function<void(const DayDate& now, int gameOver)> OpenResult;
    // Shows or hides the map camera (CameraActive of TouchGamePanel).
    static std::function<void(bool show)> FieldCameraActive;
    // Shows or hides the goals button and the building buttons (ChangeActive of PurposeButton
    // and of BuildingMoveManager).
    static std::function<void(bool show)> MapControlsActive;
    // Tells the menu bar that the character window is up (EventModalFlg of MenuButtonController).
    static std::function<void(bool up)> EventModalShown;
    // True while a game-over or clear script plays (EndFlg of ConfirmEventManager).
    static std::function<bool()> GameEnding;
    // True while the town map rather than the company floor is the field; empty means the town.
    static std::function<bool()> OnTownMap;

    static void CallFieldCameraActive(bool show) {
        if (FieldCameraActive) FieldCameraActive(show);
    }
    static void CallMapControlsActive(bool show) {
        if (MapControlsActive) MapControlsActive(show);
    }
    static void CallEventModalShown(bool up) {
        if (EventModalShown) EventModalShown(up);
    }
    static bool CallGameEnding() { return GameEnding && GameEnding(); }
    static bool CallOnTownMap() { return !OnTownMap || OnTownMap(); }
};
