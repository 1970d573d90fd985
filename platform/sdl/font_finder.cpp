/*
 * Turns questions about fonts into fontconfig lookups and copies the answer into a FontFile that
 * outlives them. Each public lookup opens a Session, lets fontconfig match or sort a pattern and
 * passes the accepted font to describe. The Session is declared before the patterns, so they are
 * destroyed before it shuts fontconfig down. A failed start or no acceptable font comes back as
 * std::nullopt.
 */
#include "platform/sdl/font_finder.hpp"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace eng::sdl {

namespace {

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

std::string lower(std::string s) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold in UTF-8 names.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Demands an exact language match; a font without language data counts as not covering Japanese.
// The language set belongs to the pattern and must not be freed here.
bool coversJapanese(FcPattern* font) {
    FcLangSet* langs = nullptr;
    if (FcPatternGetLangSet(font, FC_LANG, 0, &langs) != FcResultMatch || !langs) return false;
    return FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ja")) == FcLangEqual;
}

// Copies the strings out, since fontconfig's pointers die with the pattern. A font without a file
// is useless and gives std::nullopt; a missing index stays 0 and a missing family stays empty.
std::optional<FontFile> describe(FcPattern* font) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) return std::nullopt;
    FontFile f;
    f.path = reinterpret_cast<const char*>(file);
    int index = 0;
    if (FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch) f.index = index;
    FcChar8* family = nullptr;
    if (FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch && family)
        f.family = reinterpret_cast<const char*>(family);
    f.japanese = coversJapanese(font);
    return f;
}

// fontconfig's configuration for one lookup. Finishing it frees fontconfig's own caches,
// which it would otherwise keep unreachable until exit (leak checkers report them). Only the
// font finder uses fontconfig in this program.
struct Session {
    bool ok = FcInit() == FcTrue;
    ~Session() {
        if (ok) FcFini();
    }
};

// The font fontconfig picks for `query`; fontconfig always answers with something, so the
// caller decides whether the answer is what it asked for.
Pattern match(const char* query) {
    Pattern pattern(FcNameParse(reinterpret_cast<const FcChar8*>(query)));
    if (!pattern) return nullptr;
    // FcFontMatch needs both substitutions first: the user's configuration rules, then defaults
    // for what is still unset.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    Pattern font(FcFontMatch(nullptr, pattern.get(), &result));
    if (result != FcResultMatch) return nullptr;
    return font;
}

// Whether any family name of `font` contains `wanted` (case-insensitive).
bool familyContains(FcPattern* font, const std::string& wanted) {
    FcChar8* family = nullptr;
    // A font can list several family names; the loop ends at the first index that has none.
    // `wanted` must already be lower case without spaces: "Noto Sans CJK JP" is compared as
    // "notosanscjkjp".
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
        std::string name = lower(reinterpret_cast<const char*>(family));
        name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
        if (name.find(wanted) != std::string::npos) return true;
    }
    return false;
}

} // namespace

std::optional<FontFile> findJapaneseFont() {
    Session session;
    if (!session.ok) return std::nullopt;
    struct Choice {
        const char* query;
        const char* family; // lower case, no spaces
    };
    for (const Choice& c : {Choice{"IPAGothic", "ipagothic"}, Choice{"Noto Sans CJK JP", "notosanscjkjp"}}) {
        Pattern font = match(c.query);
        // The name check rejects a substitute font offered because the wanted one is not
        // installed.
        if (font && familyContains(font.get(), c.family))
            if (auto f = describe(font.get())) return f;
    }
    Pattern font = match(":lang=ja");
    if (font && coversJapanese(font.get())) return describe(font.get());
    return std::nullopt;
}

std::optional<FontFile> findFontFor(char32_t cp) {
    Session session;
    if (!session.ok || cp > 0x10FFFF) return std::nullopt;
    Pattern pattern(FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif")));
    if (!pattern) return std::nullopt;
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    // FcFalse keeps fonts that add no new characters. With trimming, a usable font could be
    // dropped because a colour or bitmap font before it covers the same characters, and the loop
    // skips those.
    std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> sorted(
        FcFontSort(nullptr, pattern.get(), FcFalse, nullptr, &result), &FcFontSetDestroy);
    if (!sorted) return std::nullopt;
    for (int i = 0; i < sorted->nfont; ++i) {
        FcPattern* font = sorted->fonts[i];
        FcCharSet* chars = nullptr;
        FcBool scalable = FcFalse, color = FcFalse;
        if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch ||
            !FcCharSetHasChar(chars, FcChar32(cp)))
            continue;
        // Only an explicit "not scalable" or "colour" rejects a font; a missing property lets it
        // through.
        if (FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) == FcResultMatch && !scalable) continue;
        if (FcPatternGetBool(font, FC_COLOR, 0, &color) == FcResultMatch && color) continue;
        if (auto f = describe(font)) return f;
    }
    return std::nullopt;
}

std::optional<FontFile> findAnyFont() {
    Session session;
    if (!session.ok) return std::nullopt;
    Pattern font = match("sans-serif");
    if (!font) return std::nullopt;
    return describe(font.get());
}

} // namespace eng::sdl
