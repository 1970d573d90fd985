#pragma once
// A scrolled list of rows: the active children of its object, stacked from the top (or the
// left) with `spacing` between them, each keeping its own height (width). Rows outside the
// list's rectangle are clipped, and rows wholly outside it are skipped by drawing, input and
// eng::Ui. Dragging scrolls; a press on a row's button that turns into a drag becomes a scroll
// and does not click.
#include "engine/ui/widgets/widget.hpp"

namespace eng {

enum class ScrollDirection { Vertical, Horizontal };

class ScrollList : public Widget {
public:
    ScrollList() { raycastTarget_ = true; }
    ScrollList* asScrollList() override { return this; }

    float spacing() const { return spacing_; }
    void setSpacing(float s) { spacing_ = s; }
    ScrollDirection direction() const { return direction_; }
    void setDirection(ScrollDirection d) { direction_ = d; }

    // Sum of the rows' heights (widths) and the spacing between them.
    float contentSize() const;
    float contentHeight() const { return contentSize(); }
    // 0 = start (top), 1 = end; 0 when the content fits.
    float scrollPosition() const { return position_; }
    void setScrollPosition(float p);
    void scrollToEnd() { setScrollPosition(1); }
    // Content offset in canvas units for the current position.
    float scrollOffset() const;
    // Places the rows now (also done every frame and before drawing).
    void relayout();

    // Distance a press must travel before it becomes a scroll.
    static constexpr float kDragThreshold = 20;

    void update(float dt) override;
    bool handlesPointer() const override { return true; }
    void pointerDown(const PointerEvent& e) override;
    void pointerDrag(const PointerEvent& e) override;
    void pointerUp(const PointerEvent& e, bool inside) override;

private:
    float spacing_ = 0;
    ScrollDirection direction_ = ScrollDirection::Vertical;
    float position_ = 0;
    Vec2 dragLast_;
};

} // namespace eng
