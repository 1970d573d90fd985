#pragma once
// The tutorial arrow's shape: a head and a shaft filling the widget's rectangle, pointing up
// when unturned and turned about the rectangle's centre by the z rotation of its object and
// the objects above it (degrees, counter-clockwise as seen), which the guide sets each frame.
#include "engine/base/color.hpp"
#include "engine/ui/widgets/widget.hpp"

#include <array>

class GuideArrow : public eng::Widget {
public:
    explicit GuideArrow(eng::Color color) : color_(color) {}

    void draw(eng::Renderer& renderer, const eng::Rect& rect) override;

    // The outline's triangles for a rectangle and a turn (three corners each), in canvas units.
    static std::array<eng::Vec2, 9> Triangles(const eng::Rect& rect, float degrees);

private:
    float Turn() const;
    eng::Color color_;
};
