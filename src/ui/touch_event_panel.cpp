/*
 * Feeds the press, drag and release events of the tap panels into one static state that all
 * instances share.
 */
#include "ui/touch_event_panel.hpp"

#include "engine/core/object.hpp"
#include "engine/core/statics.hpp"
#include "engine/ui/widgets/tap_panel.hpp"
#include "frame/frame_hooks.hpp"

TouchEventPanel::TouchState TouchEventPanel::Touch = TouchEventPanel::Up;

namespace {
eng::OnReset reset{[] { TouchEventPanel::Touch = TouchEventPanel::Up; }};
}

void TouchEventPanel::awake() {
    auto* panel = object().getComponent<eng::TapPanel>();
    if (!panel) return;
    panel->onPress.addListener([](eng::Vec2) { OnPress(); });
    panel->onDrag.addListener([](eng::Vec2) { OnDrag(); });
    panel->onRelease.addListener([](eng::Vec2) { OnRelease(); });
}

void TouchEventPanel::OnPress() {
    Touch = Touched;
    FrameHooks::CallResetFieldTouch();
}

void TouchEventPanel::OnRelease() {
    Touch = Up;
}

void TouchEventPanel::OnDrag() {
    // Drags climb one step per event: Up, Touched, Drag. After a press the first drag already
    // gives Drag; after a reset to Up it takes two.
    if (Touch == Up)
        Touch = Touched;
    else if (Touch == Touched)
        Touch = Drag;
}
