/*
 * Stacks the active children along one axis and shifts them by the scroll offset. position_ is a
 * fraction from 0 to 1, turned into units by the part of the content that does not fit. Each
 * update lays the rows out again, so rows added, hidden or resized are picked up without a call
 * from outside.
 */
#include "engine/ui/widgets/scroll_list.hpp"

#include "engine/core/object.hpp"

#include <algorithm>

namespace eng {
namespace {
bool isRow(const Object* o) {
    return !o->destroyed() && o->activeSelf();
}
} // namespace

float ScrollList::contentSize() const {
    float total = 0;
    int rows = 0;
    for (const Object* c : object().children())
        if (isRow(c)) {
            total += direction_ == ScrollDirection::Vertical ? c->rect().size.y : c->rect().size.x;
            ++rows;
        }
    // Spacing lies between rows only: three rows of 50 with spacing 10 need 170.
    return rows > 1 ? total + spacing_ * float(rows - 1) : total;
}

float ScrollList::scrollOffset() const {
    const Rect r = screenRect();
    const float view = direction_ == ScrollDirection::Vertical ? r.height : r.width;
    return position_ * std::max(0.0f, contentSize() - view);
}

void ScrollList::setScrollPosition(float p) {
    position_ = std::clamp(p, 0.0f, 1.0f);
    relayout();
}

void ScrollList::relayout() {
    const Rect r = screenRect();
    const float view = direction_ == ScrollDirection::Vertical ? r.height : r.width;
    // Content that fits goes back to the start, so rows added later do not appear already
    // scrolled.
    if (contentSize() <= view) position_ = 0;
    float cursor = -scrollOffset();
    for (Object* c : object().children()) {
        if (!isRow(c)) continue;
        RectTransform& rt = c->rect();
        if (direction_ == ScrollDirection::Vertical) {
            rt.anchorMin = {0, 0};
            rt.anchorMax = {1, 0};
            rt.pivot = {0.5f, 0};
            // The size across the list is overwritten; only the row's size along it is kept, and
            // it moves the cursor on.
            rt.size.x = 0;
            rt.anchoredPosition = {0, cursor};
            cursor += rt.size.y + spacing_;
        } else {
            rt.anchorMin = {0, 0};
            rt.anchorMax = {0, 1};
            rt.pivot = {0, 0.5f};
            rt.size.y = 0;
            rt.anchoredPosition = {cursor, 0};
            cursor += rt.size.x + spacing_;
        }
    }
}

void ScrollList::update(float) {
    relayout();
}

void ScrollList::pointerDown(const PointerEvent& e) {
    dragLast_ = e.position;
}

void ScrollList::pointerDrag(const PointerEvent& e) {
    const Rect r = screenRect();
    const bool vertical = direction_ == ScrollDirection::Vertical;
    const float range = std::max(0.0f, contentSize() - (vertical ? r.height : r.width));
    const float delta = vertical ? e.position.y - dragLast_.y : e.position.x - dragLast_.x;
    // Updated even when nothing can scroll, so the next delta covers only the latest move.
    dragLast_ = e.position;
    if (range <= 0) return;
    // Dragging the content down shows what is above: the position moves towards the start.
    setScrollPosition(position_ - delta / range);
}

void ScrollList::pointerUp(const PointerEvent&, bool) {}

} // namespace eng
