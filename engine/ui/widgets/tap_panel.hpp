#pragma once
// A tap catcher. Full-screen by default (hit anywhere while active); reports the press, drags
// and release of the pointer it captured, and onTap on the release.
#include "engine/base/geometry.hpp"
#include "engine/ui/event.hpp"
#include "engine/ui/widgets/widget.hpp"

namespace eng {

class TapPanel : public Widget {
public:
    TapPanel() { raycastTarget_ = true; }
    Event<> onTap;
    Event<Vec2> onPress;
    Event<Vec2> onDrag;
    Event<Vec2> onRelease;

    bool fullScreen() const { return fullScreen_; }
    // false: only the object's rectangle catches taps.
    void setFullScreen(bool on) { fullScreen_ = on; }
    bool held() const { return held_; }

    bool hitTest(Vec2 p, const Rect& rect) const override;
    bool handlesPointer() const override { return true; }
    void pointerDown(const PointerEvent& e) override;
    void pointerDrag(const PointerEvent& e) override;
    void pointerUp(const PointerEvent& e, bool inside) override;
    void pointerCancel() override { held_ = false; }
    void onDisable() override { held_ = false; }

private:
    bool fullScreen_ = true;
    bool held_ = false;
};

} // namespace eng
