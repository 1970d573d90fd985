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
