/*
 * Turns UTF-8 text into SDL textures and measures characters for layout, both from one shared set
 * of open faces. TextCache::get renders a run it does not hold through renderRun and keeps the
 * texture until age or the byte budget removes it; SdlFontMetrics measures at one fixed size and
 * scales the result. Faces are resized in place, so a TTF_Font pointer keeps its size only until
 * the set is asked for another one. Both classes hold the FontSet by reference, so it must exist
 * whenever they measure or render.
 */
#include "platform/sdl/sdl_text.hpp"

#include "engine/base/log.hpp"
#include "engine/base/utf8.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng::sdl {

namespace {

// Advances are stored per em, divided by this size: 32 pixels measured here is kept as 0.5 and
// gives 10 at font size 20.
constexpr int kReferencePixels = 64;

// The font is opened where fontconfig says; one clear line when there is no Japanese font.
std::optional<FontFile> chooseFont() {
    if (auto f = findJapaneseFont()) return f;
    Log::warning(std::string("no Japanese font found: install the Debian package ") + kJapaneseFontPackage +
                 " (Japanese text will not show correctly)");
    return findAnyFont();
}

// SDL_ttf draws control characters as boxes; a run carries none that should show.
std::string printable(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // Working on bytes is enough, since the bytes of a multi-byte UTF-8 character are all 0x80 or
    // above. Without the cast a signed char would make them negative and drop them.
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) out.push_back(c);
    return out;
}

// Renders a run in white, piece by piece where the face changes (a fallback glyph in the
// middle of Japanese text), the pieces set side by side on one baseline. A run in one face,
// the usual case, is one call.
SDL_Surface* renderRun(FontSet& fonts, const std::string& text, int pixels) {
    struct Piece {
        TTF_Font* font;
        std::string text;
        SDL_Surface* surface = nullptr;
    };
    std::vector<Piece> pieces;
    for (char32_t cp : utf8::decode(text)) {
        TTF_Font* font = fonts.forGlyph(cp, pixels);
        // Two characters in the main font, one in a fallback and another in the main font give
        // three pieces.
        if (pieces.empty() || pieces.back().font != font) pieces.push_back({font, {}});
        pieces.back().text += utf8::encode(cp);
    }
    const SDL_Color white{255, 255, 255, 255};
    if (pieces.size() == 1) return TTF_RenderUTF8_Blended(pieces[0].font, pieces[0].text.c_str(), white);
    int width = 0, ascent = 0, descent = 0;
    for (Piece& p : pieces) {
        p.surface = TTF_RenderUTF8_Blended(p.font, p.text.c_str(), white);
        if (!p.surface) continue;
        width += p.surface->w;
        ascent = std::max(ascent, TTF_FontAscent(p.font));
        // Descent is what a surface has below its baseline. Ascents 50 and 40 with heights 70 and
        // 65 give ascent 50 and descent 25: the run is 75 high and the second piece starts at y =
        // 10.
        descent = std::max(descent, p.surface->h - TTF_FontAscent(p.font));
    }
    SDL_Surface* run =
        width > 0 && ascent + descent > 0
            ? SDL_CreateRGBSurfaceWithFormat(0, width, ascent + descent, 32, SDL_PIXELFORMAT_ARGB8888)
            : nullptr;
    int x = 0;
    // This loop runs even when there is no run surface, because it also frees the pieces.
    for (Piece& p : pieces) {
        if (!p.surface) continue;
        if (run) {
            // Copied, not blended: the run starts transparent and the pieces do not overlap.
            SDL_SetSurfaceBlendMode(p.surface, SDL_BLENDMODE_NONE);
            SDL_Rect at{x, ascent - TTF_FontAscent(p.font), p.surface->w, p.surface->h};
            SDL_BlitSurface(p.surface, nullptr, run, &at);
        }
        x += p.surface->w;
        SDL_FreeSurface(p.surface);
    }
    return run;
}

} // namespace

FontSet::FontSet() {
    ttf_ = TTF_WasInit() > 0 || TTF_Init() == 0;
    if (!ttf_) {
        Log::warning(std::string("SDL_ttf did not start (") + TTF_GetError() +
                     "): the game runs without text");
        return;
    }
    file_ = chooseFont();
    // Opening the font now shows whether the file is usable. Resetting file_ makes at() return
    // nullptr from then on, which the other classes take as having no font.
    if (file_ && !at(kReferencePixels)) {
        Log::warning("cannot open the font " + file_->path + ": " + TTF_GetError());
        file_.reset();
    }
    if (!file_)
        Log::warning(std::string("no usable font: install ") + kJapaneseFontPackage +
                     "; running without text");
}

FontSet::~FontSet() {
    // Faces are closed before TTF_Quit shuts the library down; a fallback that failed to open has
    // a null font.
    for (Face& f : fallbacks_)
        if (f.font) TTF_CloseFont(f.font);
    if (font_) TTF_CloseFont(font_);
    if (ttf_) TTF_Quit();
}

// Serves the main font and the fallbacks alike: font and current refer to the caller's own fields.
// After a failed resize current keeps the old size, so the next call tries again.
bool FontSet::sized(const FontFile& file, TTF_Font*& font, int& current, int pixels) {
    if (!font) {
        font = TTF_OpenFontIndex(file.path.c_str(), pixels, file.index);
        if (!font) return false;
        // Layout adds plain advances, so the drawn run must not kern differently.
        TTF_SetFontKerning(font, 0);
        current = pixels;
    } else if (pixels != current) {
        if (TTF_SetFontSize(font, pixels) != 0) return false;
        current = pixels;
    }
    return true;
}

TTF_Font* FontSet::at(int pixels) {
    if (!file_) return nullptr;
    // A request for 0 pixels becomes 1 and one for 2000 becomes 512; fallback faces use the same
    // range, so the pieces of a run agree in size.
    return sized(*file_, font_, pixels_, std::clamp(pixels, 1, 512)) ? font_ : nullptr;
}

TTF_Font* FontSet::forGlyph(char32_t cp, int pixels) {
    TTF_Font* main = at(pixels);
    if (!main || cp > 0x10ffff || TTF_GlyphIsProvided32(main, static_cast<Uint32>(cp))) return main;
    auto it = fallbackOf_.find(cp);
    // A result of -1 is stored too, so a character without a fallback is not searched for again.
    if (it == fallbackOf_.end()) it = fallbackOf_.emplace(cp, findFallback(cp, pixels)).first;
    if (it->second < 0) return main;
    // Taken only after findFallback, whose push_back may move the faces; for the same reason the
    // map holds indices and not pointers.
    Face& f = fallbacks_[std::size_t(it->second)];
    return sized(f.file, f.font, f.pixels, std::clamp(pixels, 1, 512)) ? f.font : main;
}

int FontSet::findFallback(char32_t cp, int pixels) {
    const std::optional<FontFile> file = findFontFor(cp);
    if (!file) return -1;
    // Characters that share a fallback file share its face. A file that failed to open is found
    // here with a null font and gives -1 without another attempt.
    for (std::size_t i = 0; i < fallbacks_.size(); ++i)
        if (fallbacks_[i].file.path == file->path && fallbacks_[i].file.index == file->index)
            return fallbacks_[i].font ? int(i) : -1;
    Face f{*file};
    if (!sized(f.file, f.font, f.pixels, std::clamp(pixels, 1, 512)))
        Log::warning("cannot open the fallback font " + file->path + ": " + TTF_GetError());
    // Added even when the open failed, so the warning appears once per file. The vector's copy now
    // owns the font.
    fallbacks_.push_back(f);
    return f.font ? int(fallbacks_.size() - 1) : -1;
}

SdlFontMetrics::SdlFontMetrics(FontSet& fonts) : fonts_(fonts) {
    // A line skip of 96 gives 1.5 em, while 70 would give about 1.09 and is raised to 1.2.
    if (TTF_Font* f = fonts_.at(kReferencePixels))
        lineEm_ = std::max(1.2f, float(TTF_FontLineSkip(f)) / kReferencePixels);
}

float SdlFontMetrics::advance(char32_t cp, float fontSize) const {
    // With a font, this leaves the main face at the reference size even when the advance is
    // already known.
    if (!fonts_.at(kReferencePixels)) return fallback_.advance(cp, fontSize);
    // Zero width matches printable, which removes the same characters before drawing.
    if (cp < 0x20 || cp == 0x7f) return 0;
    auto it = advanceEm_.find(cp);
    if (it == advanceEm_.end()) {
        // Measured with the face that draws it, so that a fallback glyph gets its own width.
        TTF_Font* font = fonts_.forGlyph(cp, kReferencePixels);
        int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
        float em = 0;
        if (cp <= 0x10ffff &&
            TTF_GlyphMetrics32(font, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &adv) == 0)
            em = float(adv) / kReferencePixels;
        else
            em = fallback_.advance(cp, 1.0f);
        it = advanceEm_.emplace(cp, em).first;
    }
    return it->second * fontSize;
}

float SdlFontMetrics::lineHeight(float fontSize) const {
    return lineEm_ * fontSize;
}

TextCache::TextCache(FontSet& fonts, std::size_t budgetBytes) : fonts_(fonts), budget_(budgetBytes) {}

TextCache::~TextCache() {
    clear();
}

void TextCache::clear() {
    for (auto& [key, slot] : entries_)
        if (slot.entry.texture) SDL_DestroyTexture(slot.entry.texture);
    entries_.clear();
    recent_.clear();
    bytes_ = 0;
}

void TextCache::evict(const std::string& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return;
    if (it->second.entry.texture) SDL_DestroyTexture(it->second.entry.texture);
    // Must mirror the sum added in get: a 200 x 30 run counts 24000 bytes both times.
    bytes_ -= std::size_t(it->second.entry.width) * std::size_t(it->second.entry.height) * 4;
    // The key may be a reference to this very list node, so it must not be read after this line.
    recent_.erase(it->second.order);
    entries_.erase(it);
}

const TextCache::Entry& TextCache::get(SDL_Renderer* renderer, const std::string& text, int pixels) {
    // The size has only digits before the separator, so different pairs of size and text cannot
    // share a key.
    std::string key = std::to_string(pixels) + '\x1f' + text;
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame_;
        // Splicing moves the node without invalidating the iterator kept in the slot.
        recent_.splice(recent_.begin(), recent_, it->second.order);
        return it->second.entry;
    }
    const std::string shown = printable(text);
    // Empty results and failures are not cached; the next call tries again.
    if (!fonts_.at(pixels) || shown.empty()) return none_;
    SDL_Surface* surface = renderRun(fonts_, shown, pixels);
    if (!surface) return none_;
    ++renders_;
    Entry e;
    e.texture = SDL_CreateTextureFromSurface(renderer, surface);
    e.width = surface->w;
    e.height = surface->h;
    SDL_FreeSurface(surface);
    if (!e.texture) return none_;
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    bytes_ += std::size_t(e.width) * std::size_t(e.height) * 4;
    recent_.push_front(key);
    auto& slot = entries_[key];
    slot = Slot{e, frame_, recent_.begin()};
    // Over budget: drop the least recently used, never the run just made.
    while (bytes_ > budget_ && recent_.size() > 1)
        evict(recent_.back());
    // The reference lasts only while the entry does: a later get, endFrame or clear may remove it.
    return entries_[key].entry;
}

void TextCache::endFrame(int keepFrames) {
    ++frame_;
    // The list is in order of last use, so the loop can stop at the first entry young enough. With
    // keepFrames 90, a run last used in frame 10 survives at 100 and goes at 101.
    while (!recent_.empty()) {
        auto it = entries_.find(recent_.back());
        if (it == entries_.end() || frame_ - it->second.lastUsed <= std::uint64_t(keepFrames)) break;
        evict(recent_.back());
    }
}

} // namespace eng::sdl
