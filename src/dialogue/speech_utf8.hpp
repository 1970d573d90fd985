#pragma once
// UTF-8 helpers for speech texts, where a "character" is a code point.
#include <cstddef>
#include <string_view>
#include <vector>

struct SpeechUtf8 {
    // True when the text is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
    static bool IsValid(std::string_view text);
    // Byte offset of every code point, plus the text's size at the end. Never fails: a byte that
    // starts no valid sequence counts as one character of its own.
    static std::vector<std::size_t> Offsets(std::string_view text);
};
