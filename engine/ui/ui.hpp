#pragma once
// Walks what is on screen, in drawing order (bottom to top): for the driver (read the texts,
// tap a button by its label) and for tests.
#include "engine/base/geometry.hpp"

#include <functional>
#include <string_view>
#include <vector>

namespace eng {

class Canvas;
class Widget;
class Button;
class Text;
namespace detail {
struct UiItem;
}

// The screen walked once, for a caller with many questions about the same moment (the
// terminal lists every button and asks of each whether a press would reach it). It holds raw
// pointers: take it, ask, drop it, all before the next frame.
class UiSnapshot {
public:
    UiSnapshot();
    ~UiSnapshot();
    UiSnapshot(const UiSnapshot&) = delete;
    UiSnapshot& operator=(const UiSnapshot&) = delete;

    // Every active, enabled widget below a canvas, bottom to top.
    void forEachWidget(const std::function<void(Widget&)>& fn) const;
    std::vector<Text*> texts() const;
    // As Input::widgetAt, on this walk.
    Widget* widgetAt(Vec2 p) const;

private:
    std::vector<detail::UiItem> items_;
};

class Ui {
public:
    // Active canvases from bottom to top.
    static std::vector<Canvas*> canvases();
    // Every active, enabled widget below a canvas, bottom to top.
    static void forEachVisibleWidget(const std::function<void(Widget&)>& fn);
    static std::vector<Text*> visibleTexts();
    // The topmost visible button whose label (without markup) or object name equals `labelOrName`.
    static Button* findButton(std::string_view labelOrName);
};

} // namespace eng
