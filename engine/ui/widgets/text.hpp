#pragma once
// A text label: rich text, wrapped at its rectangle's width, aligned inside it.
#include "engine/base/color.hpp"
#include "engine/ui/widgets/text_layout.hpp"
#include "engine/ui/widgets/widget.hpp"

#include <string>

namespace eng {

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Widget {
public:
    const std::string& text() const { return text_; }
    void setText(std::string text);
    // The text without markup (what a reader sees).
    std::string plainText() const;

    float fontSize() const { return fontSize_; }
    void setFontSize(float size);
    Color color() const { return color_; }
    void setColor(Color c);
    TextAlign alignment() const { return alignment_; }
    void setAlignment(TextAlign a) { alignment_ = a; }
    bool rich() const { return rich_; }
    void setRich(bool on);
    bool wrap() const { return wrap_; }
    void setWrap(bool on);

    // Layout at the current rectangle width with the running engine's font metrics.
    // Laid out again only when the text or its style changed; valid until the next change.
    const TextLayout& layout() const;
    int lineCount() const { return layout().lineCount(); }
    // Height of the widget's rectangle.
    float height() const;
    // Height the laid-out text needs.
    float preferredHeight() const { return layout().height; }

    void draw(Renderer& renderer, const Rect& rect) override;

private:
    std::string text_;
    float fontSize_ = 36;
    Color color_ = {0.2f, 0.2f, 0.2f, 1};
    TextAlign alignment_ = TextAlign::UpperLeft;
    bool rich_ = true;
    bool wrap_ = true;

    // The last layout and what it was made from: most texts stay the same for many frames.
    struct LayoutCache {
        bool valid = false;
        std::string text;
        TextStyle style;
        const FontMetrics* metrics = nullptr;
        TextLayout layout;
    };
    mutable LayoutCache cache_;
    // The last text without markup and the text it came from.
    struct PlainCache {
        bool valid = false;
        std::string text, plain;
    };
    mutable PlainCache plain_;
};

} // namespace eng
