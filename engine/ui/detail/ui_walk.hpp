#pragma once
// The engine's walk over visible widgets, shared by drawing, input and eng::Ui.
#include "engine/base/geometry.hpp"

#include <optional>
#include <vector>

namespace eng {
class Canvas;
class Widget;
namespace detail {

struct UiItem {
    Widget* widget;
    Canvas* canvas;
    std::optional<Rect> clip; // set below a scroll list
    Rect rect;                // the widget's screen rectangle
};

std::vector<Canvas*> sortedCanvases();
// Bottom to top.
std::vector<UiItem> visibleItems();
// The topmost raycast target at p.
Widget* raycastItems(const std::vector<UiItem>& items, Vec2 p);
// The nearest widget at or above `target` that handles the pointer.
Widget* handlerFor(Widget* target);

} // namespace detail
} // namespace eng
