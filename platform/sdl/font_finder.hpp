#pragma once
// Finds the Japanese font through fontconfig: IPAGothic, then Noto Sans CJK JP, then any font
// that covers Japanese; and, for a character that font lacks, the font fontconfig falls back to.
// No paths are built in.
#include <optional>
#include <string>

namespace eng::sdl {

struct FontFile {
    std::string path;
    int index = 0; // face inside a collection (.ttc)
    std::string family;
    bool japanese = false; // covers Japanese; false for a last-resort font
};

// The package that brings the default font, for the message when none is found.
inline constexpr const char* kJapaneseFontPackage = "fonts-ipafont-gothic";

// The best Japanese font, or std::nullopt when fontconfig knows none.
std::optional<FontFile> findJapaneseFont();
// Whatever font fontconfig would use for plain sans-serif text (the fallback).
std::optional<FontFile> findAnyFont();
// The first font in fontconfig's fallback order for sans-serif text that has a glyph for `cp`,
// or std::nullopt when no installed font has one. Only scalable, single-colour fonts are
// offered: the text is drawn at any size and tinted.
std::optional<FontFile> findFontFor(char32_t cp);

} // namespace eng::sdl
