#pragma once
// Base of the user-interface widgets: a component that draws inside its object's rectangle and
// may take pointer input. A widget is drawn and hit only while it is active and enabled and
// lies below a Canvas.
//
// Input: the topmost raycast target under the point is found (canvas order, then hierarchy
// order: later siblings and children on top); the event goes to the nearest widget at or above
// it that handles the pointer. A target without such a widget swallows the event (a background
// image blocks what lies under it).
#include "engine/base/geometry.hpp"
#include "engine/core/component.hpp"
#include "engine/ui/input_source.hpp"

namespace eng {

class Canvas;
class Renderer;
class ScrollList;

class Widget : public Component {
public:
    Widget* asWidget() override { return this; }
    // Cheap type test for the walk over the visible widgets (no dynamic_cast).
    virtual ScrollList* asScrollList() { return nullptr; }
    // Whether this widget takes the next press wherever it lands (an open drop-down list).
    virtual bool catchesEveryPress() const { return false; }
    Rect screenRect() const;
    Canvas* canvas() const;

    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }
    // Whether a point counts as over this widget (default: inside `rect`, its screen rectangle
    // as the walk that asks has already placed it).
    virtual bool hitTest(Vec2 p, const Rect& rect) const;

    // Pointer handling. A widget that handles a press captures the pointer and gets its drags
    // and its release (with `inside` telling whether the release is over the widget).
    virtual bool handlesPointer() const { return false; }
    virtual void pointerDown(const PointerEvent& e) { (void)e; }
    virtual void pointerDrag(const PointerEvent& e) { (void)e; }
    virtual void pointerUp(const PointerEvent& e, bool inside) {
        (void)e;
        (void)inside;
    }
    // A press on this widget was taken over by a scroll list (the drag became a scroll).
    virtual void pointerCancel() {}

    // Draws the widget into `rect` (its screen rectangle).
    virtual void draw(Renderer& renderer, const Rect& rect) {
        (void)renderer;
        (void)rect;
    }

protected:
    bool raycastTarget_ = false;
};

} // namespace eng
