/*
 * Collects page events until poll hands them over in arrival order and empties the queue. Pointer
 * events first pass the held_ flag, which drops moves and releases that have no press before them.
 */
#include "platform/web/page_input.hpp"

#include "engine/ui/letterbox.hpp"

namespace eng::web {

void PageInput::poll(std::vector<InputEvent>& out) {
    out.insert(out.end(), queue_.begin(), queue_.end());
    queue_.clear();
}

Vec2 PageInput::toCanvasUnits(Vec2 pixels) const {
    return Letterbox::fit(canvas_.x, canvas_.y).toCanvas(pixels);
}

void PageInput::pointer(PointerPhase phase, Vec2 pixels) {
    if (phase == PointerPhase::Press) {
        if (held_) return;
        held_ = true;
    } else if (!held_) {
        return; // a move without a press (a hovering mouse)
    } else if (phase == PointerPhase::Release) {
        held_ = false;
    }
    // Converted on arrival, so a later change of canvas size does not move events already queued.
    queue_.push_back(InputEvent::pointerEvent(phase, toCanvasUnits(pixels), 0));
}

void PageInput::reset() {
    queue_.clear();
    held_ = false;
}

} // namespace eng::web
