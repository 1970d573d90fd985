#pragma once
// A filled rectangle, or a named sprite tinted by its colour. A raycast target by default,
// so a full-screen image blocks the input of what lies under it.
#include "engine/base/color.hpp"
#include "engine/ui/widgets/widget.hpp"

#include <string>

namespace eng {

class Image : public Widget {
public:
    Image() { raycastTarget_ = true; }
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    const std::string& sprite() const { return sprite_; }
    void setSprite(std::string name) { sprite_ = std::move(name); }

    void draw(Renderer& renderer, const Rect& rect) override;

private:
    Color color_ = Color::white();
    std::string sprite_;
};

} // namespace eng
