// The screenshot encoder, checked against an independent decoder (zlib): chunk checksums,
// header fields, the pixels themselves, and that a flat screen really is compressed.
#if defined(KIGYO_HAVE_SDL) && defined(KIGYO_TEST_ZLIB)
#include "engine/io/png.hpp"
#include "support/game_test.hpp"

#include "engine/io/files.hpp"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>

namespace {

using eng::RgbaImage;

// Encodes images, takes the PNG bytes apart again and compares the pixels with the ones that went
// in. decode walks the chunks using be32 for the big-endian numbers, joins the image data,
// inflates it with zlib and strips the filter byte from each row. pattern supplies images whose
// bytes vary, so that shifted or swapped bytes show up. The remaining tests cover compressed size,
// refused images and the written file.
std::uint32_t be32(const std::string& b, std::size_t at) {
    return std::uint32_t(std::uint8_t(b[at])) << 24 | std::uint32_t(std::uint8_t(b[at + 1])) << 16 |
           std::uint32_t(std::uint8_t(b[at + 2])) << 8 | std::uint32_t(std::uint8_t(b[at + 3]));
}

// Decodes what our encoder writes (8-bit RGBA, filter 0 on every row); fails the test on any
// structural fault.
RgbaImage decode(const std::string& png) {
    RgbaImage out;
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    std::string idat;
    bool ended = false;
    // A chunk is four bytes of length, four of type, the data and four of checksum, so even an
    // empty one needs 12 bytes. The walk starts after the 8-byte signature.
    for (std::size_t at = 8; at + 12 <= png.size() && !ended;) {
        const std::uint32_t len = be32(png, at);
        const std::string type = png.substr(at + 4, 4);
        EXPECT_LE(at + 12 + len, png.size()) << type;
        // EXPECT_LE only records the failure and goes on. Without this return the checksum below
        // would read past the end of the string.
        if (at + 12 + len > png.size()) return {};
        const auto* p = reinterpret_cast<const Bytef*>(png.data() + at + 4);
        // The checksum covers the type and the data but not the length field, hence the start at
        // at + 4 and the count len + 4.
        EXPECT_EQ(crc32(0, p, len + 4), be32(png, at + 8 + len)) << "bad CRC in " << type;
        const std::string data = png.substr(at + 8, len);
        if (type == "IHDR") {
            out.width = int(be32(data, 0));
            out.height = int(be32(data, 4));
            // After width and height come bit depth 8, colour type 6 (RGBA), and zeros for
            // compression, filter and interlace.
            EXPECT_EQ(data.substr(8), std::string("\x08\x06\x00\x00\x00", 5));
        } else if (type == "IDAT") {
            // Image data may be split over several chunks that form one zlib stream, so it is
            // joined before it is inflated.
            idat += data;
        } else if (type == "IEND") {
            ended = true;
            EXPECT_EQ(at + 12, png.size()) << "bytes after IEND";
        }
        at += 12 + len;
    }
    EXPECT_TRUE(ended);
    // Each row is preceded by one filter byte: a 1x1 image has 5 raw bytes, a 3x2 image has 2 * 13
    // = 26.
    const std::size_t row = std::size_t(out.width) * 4 + 1;
    std::string raw(row * std::size_t(out.height), '\0');
    uLongf rawLen = raw.size();
    // The buffer has exactly the expected size. Too much data makes uncompress fail, and too
    // little shows in rawLen below.
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(raw.data()), &rawLen,
                         reinterpret_cast<const Bytef*>(idat.data()), idat.size()),
              Z_OK);
    EXPECT_EQ(rawLen, raw.size());
    for (int y = 0; y < out.height; ++y) {
        EXPECT_EQ(raw[std::size_t(y) * row], 0) << "row " << y << " filter";
        out.pixels.insert(out.pixels.end(), raw.begin() + std::ptrdiff_t(y * row + 1),
                          raw.begin() + std::ptrdiff_t((y + 1) * row));
    }
    return out;
}

// Neighbouring pixels differ by 7 across and 13 down, and channels by 61, modulo 256. Pixel (1, 0)
// is 7, 68, 129, 190.
RgbaImage pattern(int w, int h) {
    RgbaImage img{w, h, {}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c)
                img.pixels.push_back(std::uint8_t((x * 7 + y * 13 + c * 61) & 0xff));
    return img;
}

TEST(PngWriter, RoundTripsThroughAnIndependentDecoder) {
    // Raw sizes (4w + 1) * h: tiny, several stored blocks, and exactly at and just past one
    // full 65535-byte block.
    struct Size {
        int w, h;
    };
    // The raw sizes are 5, 26, 801 * 100 = 80100, 21845 * 3 = 65535 and 65537 bytes.
    for (Size s : {Size{1, 1}, Size{3, 2}, Size{200, 100}, Size{5461, 3}, Size{16384, 1}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        const RgbaImage img = pattern(s.w, s.h);
        const RgbaImage back = decode(eng::encodePng(img));
        EXPECT_EQ(back.width, s.w);
        EXPECT_EQ(back.height, s.h);
        EXPECT_TRUE(back.pixels == img.pixels);
    }
}

TEST(PngWriter, CompressesAFlatScreenToAFewKilobytes) {
    RgbaImage screen{1080, 1920, {}};
    // i / 1080 is the row, so the upper 960 rows have one colour and the lower 960 another.
    for (int i = 0; i < 1080 * 1920; ++i)
        screen.pixels.insert(screen.pixels.end(),
                             {0xF4, 0xEB, std::uint8_t(i / 1080 < 960 ? 0xD9 : 0x20), 0xFF});
    const std::string png = eng::encodePng(screen);
    EXPECT_LT(png.size(), 64u * 1024) << "8 MB of pixels";
    EXPECT_TRUE(decode(png).pixels == screen.pixels);
}

TEST(PngWriter, RefusesImagesWhosePixelsDoNotMatchTheirSize) {
    // An empty image is refused although its zero pixels match its zero size.
    EXPECT_TRUE(eng::encodePng(RgbaImage{}).empty());
    // A 2x2 image needs 2 * 2 * 4 = 16 bytes, and this one has 15.
    EXPECT_TRUE(eng::encodePng(RgbaImage{2, 2, std::vector<std::uint8_t>(15)}).empty());
    EXPECT_TRUE(eng::encodePng(RgbaImage{-1, 2, {}}).empty());
}

class PngFileTest : public kigyo::test::GameTest {};

TEST_F(PngFileTest, WritesTheFileAndReportsFailure) {
    // The test does not create the folder shots, so writePng has to make it.
    const auto file = dataDir() / "shots" / "a.png";
    ASSERT_TRUE(eng::writePng(file, pattern(4, 4)));
    auto bytes = eng::files::readAll(file);
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(decode(*bytes).pixels == pattern(4, 4).pixels);

    EXPECT_FALSE(eng::writePng(dataDir() / "b.png", RgbaImage{}));
    // A refused image must not leave an empty file behind.
    EXPECT_FALSE(eng::files::exists(dataDir() / "b.png"));
}

} // namespace
#endif
