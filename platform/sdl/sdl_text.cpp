#include "platform/sdl/sdl_text.hpp"

#include "engine/base/log.hpp"
#include "engine/base/utf8.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace eng::sdl {

namespace {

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
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) out.push_back(c);
    return out;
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
    if (file_ && !at(kReferencePixels)) {
        Log::warning("cannot open the font " + file_->path + ": " + TTF_GetError());
        file_.reset();
    }
    if (!file_)
        Log::warning(std::string("no usable font: install ") + kJapaneseFontPackage +
                     "; running without text");
}

FontSet::~FontSet() {
    if (font_) TTF_CloseFont(font_);
    if (ttf_) TTF_Quit();
}

TTF_Font* FontSet::at(int pixels) {
    if (!file_) return nullptr;
    pixels = std::clamp(pixels, 1, 512);
    if (!font_) {
        font_ = TTF_OpenFontIndex(file_->path.c_str(), pixels, file_->index);
        if (!font_) return nullptr;
        // Layout adds plain advances, so the drawn run must not kern differently.
        TTF_SetFontKerning(font_, 0);
        pixels_ = pixels;
    } else if (pixels != pixels_) {
        if (TTF_SetFontSize(font_, pixels) != 0) return nullptr;
        pixels_ = pixels;
    }
    return font_;
}

SdlFontMetrics::SdlFontMetrics(FontSet& fonts) : fonts_(fonts) {
    if (TTF_Font* f = fonts_.at(kReferencePixels))
        lineEm_ = std::max(1.2f, float(TTF_FontLineSkip(f)) / kReferencePixels);
}

float SdlFontMetrics::advance(char32_t cp, float fontSize) const {
    TTF_Font* font = fonts_.at(kReferencePixels);
    if (!font) return fallback_.advance(cp, fontSize);
    if (cp < 0x20 || cp == 0x7f) return 0;
    auto it = advanceEm_.find(cp);
    if (it == advanceEm_.end()) {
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
    bytes_ -= std::size_t(it->second.entry.width) * std::size_t(it->second.entry.height) * 4;
    recent_.erase(it->second.order);
    entries_.erase(it);
}

const TextCache::Entry& TextCache::get(SDL_Renderer* renderer, const std::string& text, int pixels) {
    std::string key = std::to_string(pixels) + '\x1f' + text;
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame_;
        recent_.splice(recent_.begin(), recent_, it->second.order);
        return it->second.entry;
    }
    TTF_Font* font = fonts_.at(pixels);
    const std::string shown = printable(text);
    if (!font || shown.empty()) return none_;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, shown.c_str(), SDL_Color{255, 255, 255, 255});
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
    return entries_[key].entry;
}

void TextCache::endFrame(int keepFrames) {
    ++frame_;
    while (!recent_.empty()) {
        auto it = entries_.find(recent_.back());
        if (it == entries_.end() || frame_ - it->second.lastUsed <= std::uint64_t(keepFrames)) break;
        evict(recent_.back());
    }
}

} // namespace eng::sdl
