#pragma once
// What the frame and the folders above it ask of the town field, which sits near the top: set
// by the field's touch panel when it comes up. An empty hook does nothing. Cleared with the
// class-wide state.
#include "engine/base/action.hpp"

struct FrameHooks {
    // Stops the avatar's walking (ResetEvent of TouchGamePanel).
    static eng::Action ResetFieldTouch;

    static void CallResetFieldTouch() {
        if (ResetFieldTouch) ResetFieldTouch();
    }
};
