/*
 * Walks UTF-8 text one code point at a time and builds decoding, counting, slicing and cleaning on
 * that walk. The functions that read text share next(), so they agree on where a character starts
 * and on how many characters damaged text has. Positions are found by scanning from the start, so
 * their cost grows with the index.
 */
#include "engine/base/utf8.hpp"

#include <utf8proc.h>

namespace eng::utf8 {
namespace {

// Decodes one code point at `i`, advancing it; malformed input yields U+FFFD for one byte.
char32_t next(std::string_view s, std::size_t& i) {
    // Needs i < s.size(); the continuation bytes are bounds-checked by cont() before at() reads
    // them.
    const auto b0 = static_cast<unsigned char>(s[i]);
    auto cont = [&](std::size_t k) {
        return i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
    };
    auto at = [&](std::size_t k) { return char32_t(static_cast<unsigned char>(s[i + k]) & 0x3F); };
    if (b0 < 0x80) {
        i += 1;
        return b0;
    }
    // C0 and C1 are left out because they could only encode ASCII in two bytes. C3 A9 gives (3 <<
    // 6) | 0x29 = 0xE9.
    if (b0 >= 0xC2 && b0 <= 0xDF && cont(1)) {
        char32_t cp = (char32_t(b0 & 0x1F) << 6) | at(1);
        i += 2;
        return cp;
    }
    if (b0 >= 0xE0 && b0 <= 0xEF && cont(1) && cont(2)) {
        char32_t cp = (char32_t(b0 & 0x0F) << 12) | (at(1) << 6) | at(2);
        // Refuses values that fit in fewer bytes and the surrogates: E0 80 80 would give 0 and ED
        // A0 80 would give D800. Both fall through to the one-byte replacement.
        if (cp >= 0x800 && !(cp >= 0xD800 && cp <= 0xDFFF)) {
            i += 3;
            return cp;
        }
    }
    if (b0 >= 0xF0 && b0 <= 0xF4 && cont(1) && cont(2) && cont(3)) {
        char32_t cp = (char32_t(b0 & 0x07) << 18) | (at(1) << 12) | (at(2) << 6) | at(3);
        // F4 90 80 80 would give 0x110000, just past the last code point, and is refused.
        if (cp >= 0x10000 && cp <= 0x10FFFF) {
            i += 4;
            return cp;
        }
    }
    // Moving on by a single byte lets the following bytes be tried as starts of their own: E2 82
    // 41 becomes U+FFFD, U+FFFD, 'A'.
    i += 1;
    return 0xFFFD;
}

} // namespace

std::u32string decode(std::string_view text) {
    std::u32string out;
    // A code point takes at least one byte, so the byte count is enough room.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();)
        out.push_back(next(text, i));
    return out;
}

std::string encode(char32_t cp) {
    std::string out;
    append(out, cp);
    return out;
}

std::string encode(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text)
        append(out, cp);
    return out;
}

std::size_t length(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); ++n)
        next(text, i);
    return n;
}

std::size_t byteOffset(std::string_view text, std::size_t index) {
    std::size_t i = 0;
    for (std::size_t n = 0; n < index && i < text.size(); ++n)
        next(text, i);
    return i;
}

std::string substr(std::string_view text, std::size_t start, std::size_t count) {
    // A start past the end gives text.size() here, so the result is empty and text.substr() does
    // not throw.
    const std::size_t from = byteOffset(text, start);
    std::size_t i = from;
    for (std::size_t n = 0; n < count && i < text.size(); ++n)
        next(text, i);
    return std::string(text.substr(from, i - from));
}

std::string sanitize(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t at = i;
        // A genuine U+FFFD in the text is three bytes long, while a replaced byte advances by one.
        // Only the latter forces the text to be rebuilt.
        if (next(text, i) == 0xFFFD && i - at != 3) return encode(decode(text));
    }
    return std::string(text);
}

std::string escapeControls(std::string_view text) {
    // Most lines hold nothing to escape: the part before the first thing to change is copied.
    std::size_t clean = 0;
    while (clean < text.size()) {
        const auto b = static_cast<unsigned char>(text[clean]);
        if (b < 0x80) {
            if ((b < 0x20 && b != '\n' && b != '\t') || b == 0x7F) break;
            ++clean;
            continue;
        }
        std::size_t i = clean;
        const char32_t cp = next(text, i);
        // The lead byte is at least 0x80 here, so a value up to 0x9F is a C1 control.
        if (cp <= 0x9F || (cp == 0xFFFD && i - clean != 3)) break;
        clean = i;
    }
    std::string out(text.substr(0, clean));
    if (clean == text.size()) return out;
    out.reserve(text.size());
    for (std::size_t i = clean; i < text.size();) {
        const char32_t cp = next(text, i);
        // Invalid bytes arrive from next() as U+FFFD and are appended as such.
        if (cp == U'\n' || cp == U'\t' || !(cp < 0x20 || (cp >= 0x7F && cp <= 0x9F))) {
            append(out, cp);
            continue;
        }
        static constexpr char kHex[] = "0123456789ABCDEF";
        out += "\\u00";
        out += kHex[cp >> 4];
        out += kHex[cp & 0xF];
    }
    return out;
}

bool isWide(char32_t cp) {
    // The range check comes first so that the cast to a signed integer keeps the value.
    return cp <= 0x10FFFF && utf8proc_charwidth(utf8proc_int32_t(cp)) == 2;
}

} // namespace eng::utf8
