// Image assets: the PNG header reader, finding and listing images across the search roots, and
// the native size with a warning for what cannot be used.
#include "engine/base/log.hpp"
#include "engine/io/assets.hpp"
#include "engine/io/files.hpp"
#include "engine/io/png.hpp"
#include "engine/ui/textures.hpp"
#include "support/game_test.hpp"
#include "support/png_fixture.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using kigyo::test::solidImage;
using kigyo::test::writePngFixture;
using ::testing::ElementsAre;

TEST(PngHeader, ReadsTheSizeOfSoundHeadersAndRefusesTheRest) {
    const std::string good = eng::encodePng(solidImage(7, 3));
    ASSERT_FALSE(good.empty());
    std::string badCrc = good;
    // A PNG has 8 bytes of signature, 4 of length and 4 of chunk type before the width at 16 to 19
    // and the height at 20 to 23. This changes the first byte of the height.
    badCrc[20] ^= 1; // height changed, checksum not
    struct Case {
        const char* name;
        std::string bytes;
        const char* why; // nullptr: readable
    };
    // The header ends at byte 33: 8 of signature, 4 of length, 4 of type, 13 of data and 4 of
    // checksum. Cutting at 30 leaves the checksum incomplete. The JPEG bytes give their length
    // explicitly because the literal contains zero bytes, at the first of which it would otherwise
    // end.
    const Case cases[] = {
        {"whole file", good, nullptr},
        {"header only", good.substr(0, 33), nullptr},
        {"truncated in IHDR", good.substr(0, 30), "truncated"},
        {"signature only", good.substr(0, 8), "truncated"},
        {"empty", "", "not a PNG"},
        {"text file", "hello, this is not an image at all", "not a PNG"},
        {"JPEG", std::string("\xff\xd8\xff\xe0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 20),
         "not a PNG"},
        {"damaged checksum", badCrc, "checksum"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        const auto size = eng::readPngSize(c.bytes, &why);
        if (!c.why) {
            // Stops the test here if no size came back, since the next line dereferences it.
            ASSERT_TRUE(size) << why;
            EXPECT_EQ(*size, (eng::ImageSize{7, 3}));
        } else {
            EXPECT_FALSE(size);
            EXPECT_NE(why.find(c.why), std::string::npos) << why;
        }
    }
}

// Field faults behind a valid checksum: the reader must look at the fields, not just the CRC.
TEST(PngHeader, RefusesInvalidFieldsEvenWithAValidChecksum) {
    // A tiny image with one byte changed and, where it lies in the IHDR chunk, the chunk's CRC-32
    // (reflected, 0xedb88320, over type and data) recomputed.
    const auto withField = [](std::size_t at, char value) {
        std::string png = eng::encodePng(solidImage(2, 2));
        png[at] = value;
        std::uint32_t c = 0xffffffffu;
        // Bytes 12 to 28 are the 4 of the chunk type and the 13 of its data; the length before
        // them is not part of the checksum.
        for (std::size_t i = 12; i < 29; ++i) {
            // The cast to an unsigned byte matters for values such as 0x80: a negative char would
            // be sign-extended and disturb the upper bits of the checksum.
            c ^= std::uint8_t(png[i]);
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
        }
        c ^= 0xffffffffu;
        // Stores the checksum with its highest byte first, as PNG requires: the shifts are 24, 16,
        // 8 and 0.
        for (int i = 0; i < 4; ++i)
            png[29 + std::size_t(i)] = char(c >> (24 - 8 * i));
        return png;
    };
    ASSERT_TRUE(eng::readPngSize(withField(30, 0))) << "a change after the header is not its business";
    struct Case {
        const char* name;
        std::size_t at;
        char value;
        const char* why;
    };
    // The image is 2 x 2, so clearing byte 19, the lowest of the width, makes the width 0. Setting
    // byte 20, the highest of the height, to 0x80 gives 0x80000002, above the PNG limit of 2^31 -
    // 1. Bytes 24 to 28 hold bit depth, colour type, compression, filter and interlace.
    for (const Case& c :
         {Case{"zero width", 19, 0, "size"}, Case{"huge height", 20, char(0x80), "size"},
          Case{"colour type 5", 25, 5, "colour type"}, Case{"bit depth 3", 24, 3, "bit depth"},
          Case{"compression 1", 26, 1, "compression"}, Case{"interlace 2", 28, 2, "interlace"}}) {
        SCOPED_TRACE(c.name);
        std::string why;
        EXPECT_FALSE(eng::readPngSize(withField(c.at, c.value), &why));
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
}

class TexturesTest : public kigyo::test::GameTest {
protected:
    std::filesystem::path assets() const { return dataDir() / "assets"; }
    std::filesystem::path generated() const { return dataDir() / "generated"; }
    // Sets up two roots: the assets folder and, as an added search root, the generated one. Where
    // both hold the same path, the assets root is used.
    void SetUp() override {
        GameTest::SetUp();
        eng::Assets::setRoot(assets());
        eng::Textures::addSearchRoot(generated());
    }
};

TEST_F(TexturesTest, ListsPngImagesOfAFolderAcrossRootsSortedAndOnce) {
    // Written before 01_Studio, so a listing in the order of creation would not pass for a sorted
    // one.
    writePngFixture(generated() / "Texture/Splash/02_Engine.png", 4, 4);
    writePngFixture(generated() / "Texture/Splash/01_Studio.png", 4, 4);
    // The two files differ in size, so the 8 x 2 read below shows which root was used.
    writePngFixture(assets() / "Texture/Splash/01_Studio.png", 8, 2); // the assets root wins
    // The extension in capitals still counts as PNG, and is cut off in the listing like the
    // others.
    writePngFixture(assets() / "Texture/Splash/10_Late.PNG", 1, 1);
    eng::files::writeAtomic(assets() / "Texture/Splash/notes.txt", "not an image");
    // An image in a subfolder must not appear: the listing does not descend.
    writePngFixture(generated() / "Texture/Splash/Sub/00_Deeper.png", 1, 1);

    EXPECT_THAT(
        eng::Textures::list("Texture/Splash"),
        ElementsAre("Texture/Splash/01_Studio", "Texture/Splash/02_Engine", "Texture/Splash/10_Late"));
    EXPECT_EQ(eng::Textures::size("Texture/Splash/01_Studio"), (eng::ImageSize{8, 2}));
    // A path may carry its extension or leave it out.
    EXPECT_EQ(eng::Textures::size("Texture/Splash/02_Engine.png"), (eng::ImageSize{4, 4}));
    EXPECT_TRUE(eng::Textures::list("Texture/Nowhere").empty());
    // Both paths with ".." lead to images that exist, so the empty answers show that such paths
    // are refused, not that nothing was found.
    EXPECT_TRUE(eng::Textures::list("../assets/Texture/Splash").empty());
    EXPECT_FALSE(eng::Textures::locate("../generated/Texture/Splash/02_Engine"));
    // Listing and locating answer quietly when there is nothing to give; the warning belongs to
    // size(), as the next test checks.
    EXPECT_TRUE(eng::Log::entries().empty());
}

TEST_F(TexturesTest, AMissingOrDamagedImageIsAZeroSizeAndOneWarningLine) {
    const auto png = eng::encodePng(solidImage(5, 5));
    // Twenty bytes hold the signature and the width but not the height, so the file is recognised
    // as a PNG and reported as truncated.
    eng::files::writeAtomic(generated() / "Texture/Cut.png", png.substr(0, 20));
    eng::files::writeAtomic(generated() / "Texture/Text.png", "just some text");
    struct Case {
        const char* path;
        const char* why;
    };
    for (const Case& c : {Case{"Texture/Missing", "missing"}, Case{"Texture/Cut", "truncated"},
                          Case{"Texture/Text", "not a PNG"}}) {
        SCOPED_TRACE(c.path);
        // Cleared for each case, so that the count of one below is about this image alone.
        eng::Log::clear();
        EXPECT_TRUE(eng::Textures::size(c.path).empty());
        // Asserted, since the next line takes the first entry.
        ASSERT_EQ(eng::Log::entries().size(), 1u);
        const auto& e = eng::Log::entries()[0];
        EXPECT_EQ(e.level, eng::LogLevel::Warning);
        EXPECT_NE(e.text.find(c.path), std::string::npos) << e.text;
        EXPECT_NE(e.text.find(c.why), std::string::npos) << e.text;
        EXPECT_EQ(e.text.find('\n'), std::string::npos);
    }
}

} // namespace
