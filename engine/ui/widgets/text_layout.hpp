#pragma once
// Rich-text parsing and line layout, independent of widgets.
//
// Markup (when rich): <color=#RRGGBB> or <color=#RRGGBBAA> ... </color>, <size=N> ... </size>,
// <noparse> ... </noparse> (its content shown literally). Tags nest; an unmatched closing tag
// or anything else in angle brackets is ordinary text. A line feed breaks the line.
//
// Wrapping (when maxWidth > 0): Latin words break at spaces (the space stays at the end of the
// line), a word longer than the line breaks between characters, and East Asian text breaks
// between any two characters, except that a line never starts with a closing mark such as
// 。、」』）！？ー・ (it overhangs the line end instead) and never ends with an opening mark such as
// 「『（ (it moves down with what follows).
#include "engine/base/color.hpp"
#include "engine/ui/font_metrics.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct TextStyle {
    float fontSize = 36;
    Color color = {0.2f, 0.2f, 0.2f, 1};
    bool rich = true;
    float maxWidth = 0; // <= 0: no wrapping
};

// A piece of one line in one colour and size, `x` from the line's left edge.
struct LaidRun {
    std::string text;
    Color color;
    float fontSize = 0;
    float x = 0;
    float width = 0;
};

struct TextLine {
    // Code-point index in the SOURCE string (markup included) of the line's first character;
    // for an empty line, the index where it begins. The first line always starts at 0, so cutting
    // the source at a line's firstChar keeps that line and everything after it.
    int firstChar = 0;
    // The opening tags in effect at the line's first character ("<color=#FF0000><size=40>"), so a
    // caller that cuts the source at firstChar can keep the styling.
    std::string activeMarkup;
    float width = 0;
    float top = 0;    // from the top of the text
    float height = 0; // line height of the largest size on the line
    std::vector<LaidRun> runs;
};

struct TextLayout {
    std::vector<TextLine> lines;
    float width = 0;  // widest line
    float height = 0; // sum of the line heights
    int lineCount() const { return int(lines.size()); }
};

TextLayout layoutText(std::string_view source, const TextStyle& style, const FontMetrics& metrics);
// The visible characters without markup (noparse content kept literally).
std::string stripRichText(std::string_view source);
// True for characters that may not start a line (they overhang the previous one instead).
bool isLineStartForbidden(char32_t cp);
// True for characters that may not end a line (they move to the next one).
bool isLineEndForbidden(char32_t cp);

} // namespace eng
