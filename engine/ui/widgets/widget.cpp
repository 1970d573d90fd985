/*
 * Answers where a widget lies, which Canvas holds it and whether a point is over it, through its
 * object.
 */
#include "engine/ui/widgets/widget.hpp"

#include "engine/core/object.hpp"
#include "engine/ui/canvas.hpp"

namespace eng {

Rect Widget::screenRect() const {
    return object().canvasRect();
}

Canvas* Widget::canvas() const {
    return object().getComponentInParent<Canvas>();
}

bool Widget::hitTest(Vec2 p, const Rect& rect) const {
    return rect.contains(p);
}

} // namespace eng
