// Characters the Japanese font lacks (an emoji in a player's name) are drawn with the font
// fontconfig falls back to, measured with that font, and looked up once each.
#ifdef KIGYO_HAVE_SDL
#include "platform/sdl/font_finder.hpp"
#include "platform/sdl/sdl_text.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

namespace {

using eng::sdl::FontSet;
using eng::sdl::SdlFontMetrics;

constexpr char32_t kSmile = U'\U0001F600';

class FontFallbackTest : public testing::Test {
protected:
    void SetUp() override {
        if (!fonts.available()) GTEST_SKIP() << "no font installed";
        if (TTF_GlyphIsProvided32(fonts.at(40), kSmile)) GTEST_SKIP() << "the main font has the emoji itself";
        if (!eng::sdl::findFontFor(kSmile)) GTEST_SKIP() << "no installed font has the emoji";
    }
    FontSet fonts;
};

TEST_F(FontFallbackTest, AMissingGlyphComesFromAFontThatHasIt) {
    TTF_Font* main = fonts.at(40);
    TTF_Font* face = fonts.forGlyph(kSmile, 40);
    ASSERT_NE(face, nullptr);
    EXPECT_NE(face, main);
    EXPECT_TRUE(TTF_GlyphIsProvided32(face, kSmile));
    EXPECT_EQ(fonts.forGlyph(U'井', 40), fonts.at(40)) << "the main font keeps what it has";
    EXPECT_EQ(fonts.forGlyph(U'K', 40), fonts.at(40));
}

TEST_F(FontFallbackTest, TheFallbackGlyphIsMeasuredWithItsOwnFont) {
    SdlFontMetrics metrics(fonts);
    const float measured = metrics.advance(kSmile, 64);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, own = 0, box = 0;
    ASSERT_EQ(TTF_GlyphMetrics32(fonts.forGlyph(kSmile, 64), kSmile, &minx, &maxx, &miny, &maxy, &own), 0);
    ASSERT_EQ(TTF_GlyphMetrics32(fonts.at(64), kSmile, &minx, &maxx, &miny, &maxy, &box), 0);
    EXPECT_FLOAT_EQ(measured, float(own));
    if (own != box) {
        EXPECT_NE(measured, float(box)) << "measured as the main font's box";
    }
}

TEST_F(FontFallbackTest, EachCharacterIsLookedUpOnceWhateverTheSizeOrRun) {
    SdlFontMetrics metrics(fonts);
    for (int pixels : {20, 40, 64, 40})
        (void)fonts.forGlyph(kSmile, pixels);
    (void)metrics.advance(kSmile, 30);
    EXPECT_EQ(fonts.fallbackLookups(), 1u);
    // A character no font has is remembered as such, not asked again.
    const char32_t unassigned = 0x10FFFD; // a private-use code point no installed font is expected to have
    if (!eng::sdl::findFontFor(unassigned)) {
        EXPECT_EQ(fonts.forGlyph(unassigned, 40), fonts.at(40)) << "drawn by the main font";
        (void)fonts.forGlyph(unassigned, 20);
        EXPECT_EQ(fonts.fallbackLookups(), 2u);
    }
}

// A run mixing both fonts is one texture: the pieces side by side, the emoji drawn (not left
// out), on a software renderer that needs no display.
TEST_F(FontFallbackTest, AMixedRunIsRenderedAsOnePiece) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 400, 100, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(target, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    {
        eng::sdl::TextCache cache(fonts);
        const auto& run = cache.get(renderer, "K\U0001F600", 40);
        ASSERT_NE(run.texture, nullptr);
        int k = 0, smile = 0, h = 0;
        ASSERT_EQ(TTF_SizeUTF8(fonts.at(40), "K", &k, &h), 0);
        ASSERT_EQ(TTF_SizeUTF8(fonts.forGlyph(kSmile, 40), "\U0001F600", &smile, &h), 0);
        EXPECT_EQ(run.width, k + smile);

        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        const SDL_Rect at{0, 0, run.width, run.height};
        SDL_RenderCopy(renderer, run.texture, nullptr, &at);
        int inked = 0;
        const auto* pixels = static_cast<const Uint32*>(target->pixels);
        for (int y = 0; y < run.height && y < target->h; ++y)
            for (int x = k; x < run.width && x < target->w; ++x)
                if ((pixels[y * (target->pitch / 4) + x] & 0xFF) > 128) ++inked;
        EXPECT_GT(inked, smile * run.height / 20) << "the emoji's part of the run is empty";
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

} // namespace
#endif
