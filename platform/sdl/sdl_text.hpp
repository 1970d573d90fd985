#pragma once
// Text on SDL_ttf: the Japanese font found through fontconfig, opened once and sized on demand,
// with fontconfig's fallback fonts for the characters it lacks (an emoji, a rare symbol);
// metrics measured with the font that draws each character; and a cache of rendered runs so
// that a frame that draws the same texts as the last one renders no glyphs at all.
#include "engine/ui/font_metrics.hpp"
#include "platform/sdl/font_finder.hpp"

#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace eng::sdl {

// The font file, opened once and set to the size asked for: a face per size would cost a
// quarter of a megabyte each, and the pulsing title alone asks for several. Starts SDL_ttf.
class FontSet {
public:
    FontSet();
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // A font could be opened (text is drawn); false means the game runs without text.
    bool available() const { return file_.has_value(); }
    const std::optional<FontFile>& file() const { return file_; }
    // The font set to `pixels` pixels per em, valid until the next call; nullptr without a font.
    TTF_Font* at(int pixels);
    // The face that draws `cp` at `pixels`: the main font when it has the glyph, otherwise
    // fontconfig's fallback for it, otherwise the main font (which draws its box). A character
    // is looked up once, and each fallback file is opened once, so only the first run that
    // holds a new character pays for the lookup.
    TTF_Font* forGlyph(char32_t cp, int pixels);
    // How many characters were looked up in fontconfig so far (for tests).
    std::size_t fallbackLookups() const { return fallbackOf_.size(); }

private:
    struct Face {
        FontFile file;
        TTF_Font* font = nullptr;
        int pixels = 0;
    };
    // Opens the face at `pixels` or sets it to that size; false when SDL_ttf refuses.
    static bool sized(const FontFile& file, TTF_Font*& font, int& current, int pixels);
    // The index in fallbacks_ of the face that has `cp`, or -1.
    int findFallback(char32_t cp, int pixels);

    bool ttf_ = false;
    std::optional<FontFile> file_;
    TTF_Font* font_ = nullptr;
    int pixels_ = 0;
    std::vector<Face> fallbacks_;
    std::unordered_map<char32_t, int> fallbackOf_;
};

// Measures with the real font at one reference size and scales linearly, so layout in canvas
// units does not depend on the window size. Without a font it falls back to the fixed rule.
class SdlFontMetrics : public FontMetrics {
public:
    explicit SdlFontMetrics(FontSet& fonts);
    float advance(char32_t cp, float fontSize) const override;
    float lineHeight(float fontSize) const override;

private:
    FontSet& fonts_;
    FixedFontMetrics fallback_;
    float lineEm_ = 1.2f;
    mutable std::unordered_map<char32_t, float> advanceEm_;
};

// Rendered runs (white, tinted when drawn), keyed by pixel size and text. Entries unused for a
// while are dropped, and the cache stays under a byte budget.
class TextCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };
    TextCache(FontSet& fonts, std::size_t budgetBytes = 16u << 20);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The run's texture; nullptr texture for empty text or without a font.
    const Entry& get(SDL_Renderer* renderer, const std::string& text, int pixels);
    // Ages the entries; those not used for `keepFrames` frames are freed.
    void endFrame(int keepFrames = 90);
    void clear();

    // Counters for tests and measurements.
    std::size_t size() const { return entries_.size(); }
    long renders() const { return renders_; }
    std::size_t bytes() const { return bytes_; }

private:
    struct Slot {
        Entry entry;
        std::uint64_t lastUsed = 0;
        std::list<std::string>::iterator order;
    };
    void evict(const std::string& key);
    FontSet& fonts_;
    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::uint64_t frame_ = 0;
    long renders_ = 0;
    std::unordered_map<std::string, Slot> entries_;
    std::list<std::string> recent_; // most recently used first
    Entry none_;
};

} // namespace eng::sdl
