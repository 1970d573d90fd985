/*
 * Keeps a list of options with one chosen index, and draws and hit-tests the list below the widget
 * while it is open. One release opens the list; the next picks the option under it or just closes.
 * Drawing and picking share optionRect, so both use the same rows. Both setters clamp value_,
 * which keeps it a valid index whenever there are options.
 */
#include "engine/ui/widgets/dropdown.hpp"

#include "engine/ui/renderer.hpp"

#include <algorithm>

namespace eng {

void Dropdown::setOptions(std::vector<std::string> options) {
    options_ = std::move(options);
    // No onValueChanged here, even when a shorter list moves the value: index 4 becomes 2 with
    // three options.
    value_ = options_.empty() ? 0 : std::clamp(value_, 0, int(options_.size()) - 1);
}

void Dropdown::setValue(int index, bool notify) {
    index = options_.empty() ? 0 : std::clamp(index, 0, int(options_.size()) - 1);
    if (index == value_) return;
    value_ = index;
    if (notify) onValueChanged.invoke(value_);
}

std::string Dropdown::captionText() const {
    return options_.empty() ? std::string() : options_[std::size_t(value_)];
}

void Dropdown::open() {
    if (interactable_ && isActiveAndEnabled() && !options_.empty()) open_ = true;
}

Rect Dropdown::optionRect(int index) const {
    const Rect r = screenRect();
    // Rows are as tall as the widget. With its bottom at 140 and a height of 40, option 2 starts
    // at 220.
    return {r.x, r.bottom() + r.height * float(index), r.width, r.height};
}

bool Dropdown::hitTest(Vec2 p, const Rect& rect) const {
    if (rect.contains(p)) return true;
    if (!open_) return false;
    // While open the list catches every press, so a press outside it just closes it.
    return true;
}

void Dropdown::pointerUp(const PointerEvent& e, bool) {
    if (!open_) {
        if (screenRect().contains(e.position)) open();
        return;
    }
    for (int i = 0; i < int(options_.size()); ++i)
        if (optionRect(i).contains(e.position)) {
            // Closed before the value changes, so a handler of onValueChanged finds the list shut
            // and can open it again.
            open_ = false;
            setValue(i);
            return;
        }
    open_ = false;
}

void Dropdown::draw(Renderer& renderer, const Rect& rect) {
    renderer.fillRect(rect, Color{0.95f, 0.95f, 0.95f, 1});
    const std::string caption = captionText();
    const float size = rect.height * 0.5f;
    if (!caption.empty())
        renderer.drawText(
            {caption, Color{0.2f, 0.2f, 0.2f, 1}, size, {rect.x + size / 2, rect.y + rect.height * 0.2f}});
    if (!open_) return;
    for (int i = 0; i < int(options_.size()); ++i) {
        const Rect o = optionRect(i);
        renderer.fillRect(o, i == value_ ? Color{0.8f, 0.88f, 1, 1} : Color{1, 1, 1, 1});
        renderer.drawText({options_[std::size_t(i)],
                           Color{0.2f, 0.2f, 0.2f, 1},
                           size,
                           {o.x + size / 2, o.y + o.height * 0.2f}});
    }
}

} // namespace eng
