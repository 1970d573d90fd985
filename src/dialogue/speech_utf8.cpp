/*
 * Walks UTF-8 text one code point at a time. IsValid and Offsets share sequenceLength: the first
 * stops at its 0, the second steps over that byte.
 */
#include "dialogue/speech_utf8.hpp"

namespace {

// Length of the well-formed sequence at i, or 0 when none starts there.
std::size_t sequenceLength(std::string_view s, std::size_t i) {
    // Plain char may be signed, which would make bytes from 0x80 up compare as negative.
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    if (c < 0x80) return 1;
    std::size_t len = 0;
    unsigned char lo = 0x80, hi = 0xBF; // range of the first continuation byte
    if (c >= 0xC2 && c <= 0xDF) {
        len = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F; // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F; // nothing past U+10FFFF
    } else {
        return 0;
    }
    // Must come before the reads below, which would run past a sequence cut off at the end.
    if (i + len > s.size()) return 0;
    if (b(i + 1) < lo || b(i + 1) > hi) return 0;
    for (std::size_t k = 2; k < len; ++k)
        if ((b(i + k) & 0xC0) != 0x80) return 0;
    return len;
}

} // namespace

bool SpeechUtf8::IsValid(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t len = sequenceLength(text, i);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

std::vector<std::size_t> SpeechUtf8::Offsets(std::string_view text) {
    std::vector<std::size_t> offsets;
    offsets.reserve(text.size() + 1);
    for (std::size_t i = 0; i < text.size();) {
        offsets.push_back(i);
        const std::size_t len = sequenceLength(text, i);
        i += len == 0 ? 1 : len;
    }
    // With this end entry, character n spans offsets n to n + 1: "aé" gives 0, 1, 3.
    offsets.push_back(text.size());
    return offsets;
}
