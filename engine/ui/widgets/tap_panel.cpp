/*
 * Reports a captured press as onPress, onDrag, onRelease and then onTap; held_ gates the later
 * steps, so a release after a cancel or disable is ignored.
 */
#include "engine/ui/widgets/tap_panel.hpp"

namespace eng {

bool TapPanel::hitTest(Vec2 p, const Rect& rect) const {
    return fullScreen_ || rect.contains(p);
}

void TapPanel::pointerDown(const PointerEvent& e) {
    held_ = true;
    onPress.invoke(e.position);
}

void TapPanel::pointerDrag(const PointerEvent& e) {
    if (held_) onDrag.invoke(e.position);
}

void TapPanel::pointerUp(const PointerEvent& e, bool) {
    if (!held_) return;
    held_ = false;
    onRelease.invoke(e.position);
    onTap.invoke();
}

} // namespace eng
