/*
 * Turns marked-up text into lines of coloured, sized runs, wrapped to a width. parse() walks the
 * code points, keeps a stack of open tags and hands each visible character with its style to a
 * callback. stripRichText collects just the characters; layoutText collects glyphs with their
 * advances, then cuts them into lines and merges neighbours of one style into runs. The caller
 * owns the tag stack because layoutText still needs the tags left open at the end.
 */
#include "engine/ui/widgets/text_layout.hpp"

#include "engine/base/utf8.hpp"

#include <algorithm>
#include <cstdlib>

namespace eng {
namespace {

struct Glyph {
    char32_t cp;
    int src; // code-point index in the source
    Color color;
    float size;
    float advance;
    std::string markup; // opening tags in effect
};

struct Parsed {
    std::vector<Glyph> glyphs;
    // Where the text ends (for an empty last line) and the style there.
    int endSrc = 0;
    float endSize = 0;
};

bool startsWith(const std::u32string& s, std::size_t at, std::u32string_view prefix) {
    // Needs at <= s.size(), since the unsigned subtraction would wrap round otherwise.
    return s.size() - at >= prefix.size() && std::u32string_view(s).substr(at, prefix.size()) == prefix;
}

bool isHex(char32_t c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

struct OpenTag {
    enum Kind { ColorTag, SizeTag } kind;
    Color color;
    float size;
    std::string text;
};

// Parses the markup. Calls emit for each visible character with its style.
template <class Emit>
int parse(std::string_view source, const TextStyle& style, Emit&& emit, std::vector<OpenTag>& stack) {
    const std::u32string s = utf8::decode(source);
    bool noparse = false;
    // The style in effect changes only at a tag: kept here, not worked out for every character.
    Color color = style.color;
    float size = style.fontSize;
    std::string markup;
    // Works out the style from the open tags: the innermost of each kind wins, while markup lists
    // all of them in opening order. It must run after every change to the stack.
    auto restyle = [&] {
        color = style.color;
        size = style.fontSize;
        markup.clear();
        bool colorSet = false, sizeSet = false;
        for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
            if (it->kind == OpenTag::ColorTag && !colorSet) {
                color = it->color;
                colorSet = true;
            } else if (it->kind == OpenTag::SizeTag && !sizeSet) {
                size = it->size;
                sizeSet = true;
            }
        }
        for (const auto& t : stack)
            markup += t.text;
    };
    restyle();
    auto popLast = [&](OpenTag::Kind kind) {
        for (auto it = stack.rbegin(); it != stack.rend(); ++it)
            if (it->kind == kind) {
                // A reverse iterator's base() is one past its element, so stepping on first yields
                // the element itself. The nearest tag of this kind goes even if another kind was
                // opened after it; with none open, nothing happens.
                stack.erase(std::next(it).base());
                return;
            }
    };
    std::size_t i = 0;
    while (i < s.size()) {
        if (style.rich && s[i] == U'<') {
            // Inside noparse only its own closing tag is recognised; other tags come out as plain
            // characters.
            if (noparse) {
                if (startsWith(s, i, U"</noparse>")) {
                    noparse = false;
                    i += 10;
                    continue;
                }
            } else {
                if (startsWith(s, i, U"<color=#")) {
                    std::size_t j = i + 8, n = 0;
                    while (j + n < s.size() && isHex(s[j + n]))
                        ++n;
                    // A tag with another digit count or no ">" falls through, and its "<" is
                    // emitted as text. For "<color=#FF0000>" j is i + 8 and n is 6, so reading
                    // goes on at i + 15.
                    if ((n == 6 || n == 8) && j + n < s.size() && s[j + n] == U'>') {
                        std::string hex = utf8::encode(std::u32string_view(s).substr(j, n));
                        OpenTag t{OpenTag::ColorTag, *Color::fromHex(hex), 0,
                                  utf8::encode(std::u32string_view(s).substr(i, j + n + 1 - i))};
                        stack.push_back(std::move(t));
                        restyle();
                        i = j + n + 1;
                        continue;
                    }
                } else if (startsWith(s, i, U"</color>")) {
                    popLast(OpenTag::ColorTag);
                    restyle();
                    i += 8;
                    continue;
                } else if (startsWith(s, i, U"<size=")) {
                    std::size_t j = i + 6, n = 0;
                    bool dot = false;
                    while (j + n < s.size() &&
                           ((s[j + n] >= '0' && s[j + n] <= '9') || (s[j + n] == '.' && !dot))) {
                        dot = dot || s[j + n] == '.';
                        ++n;
                    }
                    if (n > 0 && j + n < s.size() && s[j + n] == U'>') {
                        const float size =
                            std::strtof(utf8::encode(std::u32string_view(s).substr(j, n)).c_str(), nullptr);
                        stack.push_back({OpenTag::SizeTag,
                                         {},
                                         size,
                                         utf8::encode(std::u32string_view(s).substr(i, j + n + 1 - i))});
                        restyle();
                        i = j + n + 1;
                        continue;
                    }
                } else if (startsWith(s, i, U"</size>")) {
                    popLast(OpenTag::SizeTag);
                    restyle();
                    i += 7;
                    continue;
                } else if (startsWith(s, i, U"<noparse>")) {
                    noparse = true;
                    i += 9;
                    continue;
                }
            }
        }
        // The index counts markup too: the first character after a 15-character tag has index 15.
        emit(s[i], int(i), color, size, markup);
        ++i;
    }
    return int(s.size());
}

bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

// Narrow non-space characters form words that are kept together.
bool isWordChar(char32_t c) {
    return !isSpace(c) && c != U'\n' && !utf8::isWide(c);
}

} // namespace

bool isLineStartForbidden(char32_t c) {
    static constexpr std::u32string_view marks =
        U"。、，．・：；？！‼⁇⁈⁉ー―‐〜～…‥」』）］｝〉》】〕〗〙〟’”｠»ゝゞヽヾ々〻"
        U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ"
        U")]},.:;?!%";
    return marks.find(c) != std::u32string_view::npos;
}

bool isLineEndForbidden(char32_t c) {
    static constexpr std::u32string_view marks = U"「『（［｛〈《【〔〖〘〝‘“｟«([{";
    return marks.find(c) != std::u32string_view::npos;
}

std::string stripRichText(std::string_view source) {
    std::string out;
    std::vector<OpenTag> stack;
    TextStyle style;
    parse(
        source, style, [&](char32_t cp, int, Color, float, const std::string&) { utf8::append(out, cp); },
        stack);
    return out;
}

TextLayout layoutText(std::string_view source, const TextStyle& style, const FontMetrics& metrics) {
    std::vector<Glyph> g;
    // At most one glyph a code point: growing the list moved every glyph (and its markup) again.
    g.reserve(utf8::length(source));
    std::vector<OpenTag> stack;
    parse(
        source, style,
        [&](char32_t cp, int src, Color c, float size, const std::string& markup) {
            g.push_back({cp, src, c, size, cp == U'\n' ? 0.0f : metrics.advance(cp, size), markup});
        },
        stack);

    TextLayout out;
    // Empty text, or text made of tags alone, has no lines; the code below relies on at least one
    // glyph.
    if (g.empty()) return out;
    const bool wrap = style.maxWidth > 0;
    // The slack keeps a line whole when its summed advances come out barely above the width.
    const float maxW = style.maxWidth + 0.001f;

    // Breaks are refused before a space, so spaces stay at the end of the line above, and inside a
    // word. A closing mark is never parted from what precedes it, nor an opening one from what
    // follows.
    auto allowedBreak = [&](std::size_t j) {
        // A break before g[j] (j > line start).
        const char32_t prev = g[j - 1].cp, cur = g[j].cp;
        if (isSpace(cur)) return false;
        if (isLineStartForbidden(cur) || isLineEndForbidden(prev)) return false;
        if (isWordChar(prev) && isWordChar(cur)) return false;
        return true;
    };

    auto emitLine = [&](std::size_t from, std::size_t to, int firstSrc, float fallbackSize,
                        const std::string& fallbackMarkup) {
        TextLine line;
        // The first line starts at 0 even when markup comes before its first glyph.
        line.firstChar = out.lines.empty() ? 0 : firstSrc;
        line.activeMarkup = from < to ? g[from].markup : fallbackMarkup;
        float x = 0, width = 0, maxSize = 0;
        for (std::size_t k = from; k < to; ++k) {
            const Glyph& gl = g[k];
            if (gl.cp == U'\n') continue;
            maxSize = std::max(maxSize, gl.size);
            // A new run starts only where colour or size changes; x is then its offset from the
            // line's start.
            if (line.runs.empty() || line.runs.back().color != gl.color ||
                line.runs.back().fontSize != gl.size)
                line.runs.push_back({"", gl.color, gl.size, x, 0});
            utf8::append(line.runs.back().text, gl.cp);
            line.runs.back().width += gl.advance;
            x += gl.advance;
            // Trailing spaces stay in the run but not in the line's width: "ab " with advances of
            // 10 measures 20, so alignment ignores the space.
            if (!isSpace(gl.cp)) width = x;
        }
        // A line without glyphs still needs a height, taken from the caller's size.
        if (maxSize == 0) maxSize = fallbackSize;
        line.width = width;
        line.top = out.height;
        line.height = metrics.lineHeight(maxSize);
        out.height += line.height;
        out.width = std::max(out.width, width);
        out.lines.push_back(std::move(line));
    };

    std::size_t lineStart = 0;
    float width = 0;
    for (std::size_t i = 0; i < g.size(); ++i) {
        if (g[i].cp == U'\n') {
            // An empty line takes its index, size and markup from the line feed itself.
            emitLine(lineStart, i, lineStart < i ? g[lineStart].src : g[i].src, g[i].size, g[i].markup);
            lineStart = i + 1;
            width = 0;
            continue;
        }
        // Spaces and marks that may not start a line hang over the edge instead of wrapping. i >
        // lineStart puts at least one glyph on each line, however narrow the box.
        if (wrap && !isSpace(g[i].cp) && i > lineStart && width + g[i].advance > maxW &&
            !isLineStartForbidden(g[i].cp)) {
            std::size_t b = i;
            // With advances of 10 and a width of 80, "hello world" overflows at "r" (index 8).
            // Stepping back finds the break before "w" (index 6); "wo" moves down and the new line
            // starts with width 20.
            while (b > lineStart && !allowedBreak(b))
                --b;
            if (b == lineStart) b = i; // nothing better: break inside the word
            emitLine(lineStart, b, g[lineStart].src, g[lineStart].size, g[lineStart].markup);
            lineStart = b;
            width = 0;
            for (std::size_t k = b; k < i; ++k)
                width += g[k].advance;
        }
        width += g[i].advance;
    }
    // A break leaves at least the current glyph for the next line, so lineStart reaches the end
    // only after a line feed.
    if (lineStart < g.size())
        emitLine(lineStart, g.size(), g[lineStart].src, g[lineStart].size, g[lineStart].markup);
    else {
        // The text ends with a line feed: an empty last line where the text ends.
        const Glyph& last = g.back();
        float size = style.fontSize;
        // The innermost size tag still open at the end sets this line's height, even one opened
        // after the line feed. For "A" and a line feed, the second line's firstChar is 2.
        for (auto it = stack.rbegin(); it != stack.rend(); ++it)
            if (it->kind == OpenTag::SizeTag) {
                size = it->size;
                break;
            }
        emitLine(g.size(), g.size(), last.src + 1, size, last.markup);
    }
    return out;
}

} // namespace eng
