#pragma once
// UTF-8 helpers. A "character" of the game is a Unicode code point; invalid bytes decode to
// U+FFFD one byte at a time, so every input has a well-defined length.
#include <cstddef>
#include <string>
#include <string_view>

namespace eng::utf8 {

std::u32string decode(std::string_view text);
std::string encode(char32_t cp);
// Appends the encoding of `cp` to `out` (what encode(cp) gives, without a string of its own).
// Inline: text layout and the plain forms of texts call it for every character.
inline void append(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    char bytes[4];
    std::size_t n = 0;
    if (cp < 0x80) {
        bytes[n++] = char(cp);
    } else if (cp < 0x800) {
        bytes[n++] = char(0xC0 | (cp >> 6));
        bytes[n++] = char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        bytes[n++] = char(0xE0 | (cp >> 12));
        bytes[n++] = char(0x80 | ((cp >> 6) & 0x3F));
        bytes[n++] = char(0x80 | (cp & 0x3F));
    } else {
        bytes[n++] = char(0xF0 | (cp >> 18));
        bytes[n++] = char(0x80 | ((cp >> 12) & 0x3F));
        bytes[n++] = char(0x80 | ((cp >> 6) & 0x3F));
        bytes[n++] = char(0x80 | (cp & 0x3F));
    }
    out.append(bytes, n);
}
std::string encode(std::u32string_view text);
// Number of code points.
std::size_t length(std::string_view text);
// Byte offset of code point `index` (text.size() when index >= length).
std::size_t byteOffset(std::string_view text, std::size_t index);
// Code points [start, start + count), clamped to the text.
std::string substr(std::string_view text, std::size_t start, std::size_t count = std::string::npos);
// East Asian wide or fullwidth (one em in the headless metrics).
bool isWide(char32_t cp);
// The text with every invalid byte replaced by U+FFFD (valid text comes back unchanged).
std::string sanitize(std::string_view text);
// The text as a terminal may print it: invalid bytes become U+FFFD and control characters
// (C0, DEL and C1) other than the line feed and the tab are written as \u escapes, so that
// text from a file or a typed name cannot drive the terminal.
std::string escapeControls(std::string_view text);

} // namespace eng::utf8
