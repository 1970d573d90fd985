/*
 * Draws the named sprite tinted by the colour, or a plain filled rectangle without one; zero alpha
 * draws nothing.
 */
#include "engine/ui/widgets/image.hpp"

#include "engine/ui/renderer.hpp"

namespace eng {

void Image::draw(Renderer& renderer, const Rect& rect) {
    if (color_.a <= 0) return;
    if (sprite_.empty())
        renderer.fillRect(rect, color_);
    else
        renderer.drawSprite(rect, sprite_, color_);
}

} // namespace eng
