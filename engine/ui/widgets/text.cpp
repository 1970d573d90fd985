/*
 * Holds a label's source text and style, and turns them into positioned runs for the renderer. The
 * setters only store values; layout() and plainText() compare their caches with the current state
 * when asked, so no setter has to invalidate anything. draw() takes the unscaled layout, then
 * applies scale and alignment. Alignment is therefore no part of the cache key.
 */
#include "engine/ui/widgets/text.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/renderer.hpp"

namespace eng {

void Text::setText(std::string text) {
    text_ = std::move(text);
}
std::string Text::plainText() const {
    if (!rich_) return text_;
    // The driver reads every label at every tap; most labels have not changed since.
    if (!plain_.valid || plain_.text != text_) {
        plain_.plain = stripRichText(text_);
        plain_.text = text_;
        plain_.valid = true;
    }
    return plain_.plain;
}
void Text::setFontSize(float size) {
    fontSize_ = size;
}
void Text::setColor(Color c) {
    color_ = c;
}
void Text::setRich(bool on) {
    rich_ = on;
}
void Text::setWrap(bool on) {
    wrap_ = on;
}

// Layout works in the unscaled rectangle; drawing scales the result (a pulsing title keeps its
// line breaks and its layout cache).
float Text::height() const {
    return object().uiPlacement().layout.height;
}

const TextLayout& Text::layout() const {
    TextStyle style;
    style.fontSize = fontSize_;
    style.color = color_;
    style.rich = rich_;
    style.maxWidth = wrap_ ? object().uiPlacement().layout.width : 0;
    // A maxWidth of 0 means no wrapping to layoutText, so an empty box needs a tiny positive width
    // instead.
    if (wrap_ && style.maxWidth <= 0) style.maxWidth = 0.001f; // a zero-width box still wraps
    const FontMetrics* metrics = &Engine::current().fontMetrics();
    const auto sameColor = [](const Color& a, const Color& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    };
    const TextStyle& was = cache_.style;
    // Colour is part of the key because each laid-out run stores its own. The text is compared by
    // content, so setting an equal string keeps the layout.
    if (!cache_.valid || cache_.metrics != metrics || cache_.text != text_ ||
        was.fontSize != style.fontSize || was.rich != style.rich || was.maxWidth != style.maxWidth ||
        !sameColor(was.color, style.color)) {
        cache_.layout = layoutText(text_, style, *metrics);
        cache_.text = text_;
        cache_.style = style;
        cache_.metrics = metrics;
        cache_.valid = true;
    }
    return cache_.layout;
}

void Text::draw(Renderer& renderer, const Rect& rect) {
    if (text_.empty()) return;
    const TextLayout& lay = layout();
    const Vec2 scale = object().uiPlacement().scale;
    const int a = int(alignment_);
    // The enum's order is a 3 by 3 grid: the column is a % 3 and the row a / 3. MiddleRight is 5,
    // so column 2 and row 1 give fx 1 and fy 0.5. These are the shares of free space left before
    // the text.
    const float fx = float(a % 3) / 2.0f, fy = float(a / 3) / 2.0f;
    const float y0 = rect.y + (rect.height - lay.height * scale.y) * fy;
    for (const TextLine& line : lay.lines) {
        // Each line is aligned by its own width, while the block as a whole is placed vertically
        // once.
        const float x0 = rect.x + (rect.width - line.width * scale.x) * fx;
        for (const LaidRun& run : line.runs)
            renderer.drawText({run.text,
                               run.color,
                               run.fontSize * scale.y,
                               {x0 + run.x * scale.x, y0 + line.top * scale.y}});
    }
}

} // namespace eng
