// Images in the window backend: PNG decoding with libpng, and the texture cache on a software
// renderer (no display needed).
#ifdef KIGYO_HAVE_SDL
#include "engine/base/log.hpp"
#include "engine/io/assets.hpp"
#include "engine/io/files.hpp"
#include "engine/io/png.hpp"
#include "engine/ui/textures.hpp"
#include "platform/sdl/sdl_textures.hpp"
#include "support/game_test.hpp"
#include "support/png_fixture.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

class SdlTexturesTest : public kigyo::test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Makes asset names resolve inside the test's own folder: "Texture/Logo" is then the
        // Texture/Logo.png that a test writes under dataDir().
        eng::Assets::setRoot(dataDir());
    }
};

// A software renderer on a small surface: textures without a window. Each test's cache lives
// in its body, so it is gone before the renderer.
class SdlTextureCacheTest : public SdlTexturesTest {
protected:
    void SetUp() override {
        SdlTexturesTest::SetUp();
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr) << SDL_GetError();
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
    }
    // The renderer draws into the surface, so it goes first. Both are checked because TearDown
    // also runs after a failed assertion in SetUp, when one or both may still be null.
    void TearDown() override {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        SdlTexturesTest::TearDown();
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

TEST_F(SdlTexturesTest, DecodesWhatTheEncoderWroteAndRefusesDamagedFiles) {
    // The alpha values run from 0 to 250, and the first pixel is fully transparent yet has colour
    // (0, 255, 7). The exact comparison below therefore also requires that colours survive
    // unchanged under zero alpha.
    eng::RgbaImage img{3, 2, {}};
    for (int i = 0; i < 6; ++i)
        img.pixels.insert(img.pixels.end(),
                          {std::uint8_t(i * 40), std::uint8_t(255 - i), 7, std::uint8_t(i * 50)});
    const std::string png = eng::encodePng(img);
    eng::files::writeAtomic(dataDir() / "good.png", png);
    const auto back = eng::sdl::decodePngFile(dataDir() / "good.png");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 3);
    EXPECT_EQ(back->height, 2);
    EXPECT_TRUE(back->pixels == img.pixels);

    struct Case {
        const char* name;
        std::string bytes;
    };
    // The closing IEND chunk of a PNG takes 12 bytes, so cutting 30 removes it and reaches into
    // what comes before.
    for (const Case& c : {Case{"cut in the image data", png.substr(0, png.size() - 30)},
                          Case{"not a PNG", "plain text, no image"}, Case{"empty", ""}}) {
        SCOPED_TRACE(c.name);
        eng::files::writeAtomic(dataDir() / "bad.png", c.bytes);
        // Declared anew for each case, so a reason left by an earlier one cannot satisfy the
        // check.
        std::string why;
        EXPECT_FALSE(eng::sdl::decodePngFile(dataDir() / "bad.png", &why));
        EXPECT_FALSE(why.empty());
    }
    std::string why;
    EXPECT_FALSE(eng::sdl::decodePngFile(dataDir() / "absent.png", &why));
    EXPECT_FALSE(why.empty());
}

TEST_F(SdlTextureCacheTest, MakesEachTextureOnceAndRemembersWhatCannotLoad) {
    kigyo::test::writePngFixture(dataDir() / "Texture/Logo.png", 12, 5);
    {
        eng::sdl::SpriteTextures cache;
        SDL_Texture* logo = cache.get(renderer, "Texture/Logo");
        ASSERT_NE(logo, nullptr);
        int w = 0, h = 0;
        SDL_QueryTexture(logo, nullptr, nullptr, &w, &h);
        EXPECT_EQ(w, 12);
        EXPECT_EQ(h, 5);
        EXPECT_EQ(cache.get(renderer, "Texture/Logo"), logo) << "made once";

        // The second request must give null again without a second warning, which the count below
        // checks.
        EXPECT_EQ(cache.get(renderer, "Texture/Missing"), nullptr);
        EXPECT_EQ(cache.get(renderer, "Texture/Missing"), nullptr);
        int warnings = 0;
        for (const auto& e : eng::Log::entries())
            warnings += e.text.find("Texture/Missing") != std::string::npos;
        EXPECT_EQ(warnings, 1) << "warned once, not every frame";

        // Clearing forgets every entry, so the next request has to load again. The result is only
        // checked for null: a new texture may happen to get the old address.
        cache.clear();
        EXPECT_EQ(cache.size(), 0u);
        EXPECT_NE(cache.get(renderer, "Texture/Logo"), nullptr) << "made again after a device reset";
    } // the cache frees its textures before the renderer goes
}

// Reduced pixels average what they cover, weighted by alpha: a transparent neighbour thins a
// red edge but does not darken it.
TEST(ReduceImage, AveragesCoveredPixelsByTheirAlpha) {
    // Weighted by alpha, red is (255 * 255 + 0 * 0) / 255 = 255, while alpha is the plain mean
    // 127.5, rounded to 128. An unweighted mean would halve the red as well.
    const eng::RgbaImage redBesideClear{2, 1, {255, 0, 0, 255, 0, 0, 0, 0}};
    const eng::RgbaImage one = eng::sdl::reduceImage(redBesideClear, 1, 1);
    ASSERT_EQ(one.width, 1);
    ASSERT_EQ(one.height, 1);
    EXPECT_EQ(std::vector<int>(one.pixels.begin(), one.pixels.end()), (std::vector<int>{255, 0, 0, 128}));

    // The rows are 0 30 60 90 and 120 150 180 210, so each pixel of the 2 x 1 result covers a 2 x
    // 2 block. With four bytes per pixel, index 4 below is the second pixel's red.
    eng::RgbaImage grey{4, 2, {}};
    for (int i = 0; i < 8; ++i)
        grey.pixels.insert(grey.pixels.end(),
                           {std::uint8_t(i * 30), std::uint8_t(i * 30), std::uint8_t(i * 30), 255});
    const eng::RgbaImage half = eng::sdl::reduceImage(grey, 2, 1);
    ASSERT_EQ(half.pixels.size(), 8u);
    EXPECT_EQ(half.pixels[0], 75) << "(0 + 30 + 120 + 150) / 4";
    EXPECT_EQ(half.pixels[4], 135) << "(60 + 90 + 180 + 210) / 4";
    EXPECT_EQ(eng::sdl::reduceImage(grey, 9, 9).width, 4) << "never enlarged";
}

// A texture is made at the size it is drawn (in eighths of the native size), shared by sizes
// that round alike, and freed once it has not been drawn for a while.
TEST_F(SdlTextureCacheTest, TexturesFollowTheDrawnSizeAndAgeOut) {
    kigyo::test::writePngFixture(dataDir() / "Texture/Wide.png", 160, 80);
    {
        eng::sdl::SpriteTextures cache;
        // On a null texture the query fails and leaves 0 x 0, so a failed load shows up as a wrong
        // size.
        const auto sizeOf = [](SDL_Texture* t) {
            int w = 0, h = 0;
            SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
            return std::pair(w, h);
        };
        // One eighth of the native size is 20 x 10, so 80 x 40 is exactly four eighths. 78 x 39 is
        // 3.9 eighths, rounds up to four and gets the same texture.
        SDL_Texture* half = cache.get(renderer, "Texture/Wide", 80, 40);
        ASSERT_NE(half, nullptr);
        EXPECT_EQ(sizeOf(half), std::pair(80, 40));
        EXPECT_EQ(cache.get(renderer, "Texture/Wide", 78, 39), half)
            << "a slightly smaller drawing shares it";
        // 82 / 20 = 4.1 eighths, which rounds up to five: 100 x 50.
        SDL_Texture* pulse = cache.get(renderer, "Texture/Wide", 82, 41);
        EXPECT_EQ(sizeOf(pulse), std::pair(100, 50)) << "rounded up to the next eighth";
        EXPECT_EQ(sizeOf(cache.get(renderer, "Texture/Wide", 400, 200)), std::pair(160, 80)) << "capped";
        // Four different sizes were asked for, but only 80, 100 and 160 wide exist as textures.
        EXPECT_EQ(cache.size(), 3u);

        // Runs 91 frames. The 80 x 40 texture is requested in each one and stays fresh, while the
        // other two go undrawn past the limit of 90 and are dropped.
        for (int frame = 0; frame <= 90; ++frame) {
            cache.get(renderer, "Texture/Wide", 80, 40);
            cache.endFrame(90);
        }
        EXPECT_EQ(cache.size(), 1u) << "only the texture still drawn is kept";
        // Now nothing is requested, so the last texture ages past the same limit too.
        for (int frame = 0; frame < 91; ++frame)
            cache.endFrame(90);
        EXPECT_EQ(cache.size(), 0u);
        EXPECT_NE(cache.get(renderer, "Texture/Wide", 80, 40), nullptr) << "made again when drawn again";
    }
}

} // namespace
#endif
