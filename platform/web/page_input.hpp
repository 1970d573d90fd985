#pragma once
// What the page's listeners report (pointer, typed text, compositions, keys), queued until the
// engine polls. Pointer positions arrive in canvas pixels and leave in canvas units.
#include "engine/base/geometry.hpp"
#include "engine/ui/input_source.hpp"

#include <vector>

namespace eng::web {

class PageInput : public InputSource {
public:
    void poll(std::vector<InputEvent>& out) override;

    // The canvas's size in pixels, for mapping pointer positions.
    void setCanvasSize(Vec2 pixels) { canvas_ = pixels; }
    Vec2 toCanvasUnits(Vec2 pixels) const;

    // Only the first finger (or the mouse) is the pointer; a press while it is held is ignored.
    void pointer(PointerPhase phase, Vec2 pixels);
    void push(InputEvent event) { queue_.push_back(std::move(event)); }
    // Forgets the queue and a held pointer (engine reset).
    void reset();

private:
    std::vector<InputEvent> queue_;
    Vec2 canvas_{kCanvasWidth, kCanvasHeight};
    bool held_ = false;
};

} // namespace eng::web
