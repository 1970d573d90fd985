/*
 * Builds and checks PNG data in memory. encodePng lays out the rows, deflates them and wraps the
 * result in chunks, which writePng hands to the atomic writer. readPngSize goes the other way but
 * looks at the first 33 bytes only, so an accepted header says nothing about the image data after
 * it. Both directions share the signature and the checksum helper.
 */
#include "engine/io/png.hpp"

#include "engine/base/log.hpp"
#include "engine/io/files.hpp"

#include <limits>

#include <zlib.h>

namespace eng {

namespace {

std::uint32_t checksum(std::string_view bytes, std::size_t from) {
    const auto* p = reinterpret_cast<const Bytef*>(bytes.data() + from);
    return static_cast<std::uint32_t>(::crc32(0, p, static_cast<uInt>(bytes.size() - from)));
}

// Reads four bytes, highest first: 00 00 01 02 gives 258. The caller must have checked that they
// exist. The cast to an unsigned byte stops values from 0x80 up from being sign-extended where
// char is signed.
std::uint32_t be32(std::string_view b, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i)
        v = v << 8 | static_cast<std::uint8_t>(b[at + i]);
    return v;
}

constexpr std::string_view kSignature{"\x89PNG\r\n\x1a\n", 8};

void putBe32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((v >> shift) & 0xff));
}

// The length counts the data alone, while the checksum covers the type and the data, hence the
// start at typeAt.
void chunk(std::string& out, const char* type, const std::string& data) {
    putBe32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    out.append(type, 4);
    out += data;
    putBe32(out, checksum(out, typeAt));
}

} // namespace

std::string encodePng(const RgbaImage& image) {
    if (image.width <= 0 || image.height <= 0) return {};
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    // The append below trusts this size; a shorter buffer would be read past its end.
    if (image.pixels.size() != rowBytes * static_cast<std::size_t>(image.height)) return {};
    // The zlib stream must fit a 32-bit chunk length.
    if ((rowBytes + 1) * static_cast<std::size_t>(image.height) >
        std::numeric_limits<std::uint32_t>::max() / 2)
        return {};

    // Scanlines, each prefixed with filter type 0 (none).
    std::string raw;
    // One extra byte a row for the filter type: an image 2 wide and 3 high has rows of 8 bytes and
    // takes 27 here.
    raw.reserve((rowBytes + 1) * image.height);
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);
        raw.append(reinterpret_cast<const char*>(image.pixels.data()) + y * rowBytes, rowBytes);
    }

    // Screens are mostly flat colour: plain deflate shrinks them to a few percent.
    uLongf zLen = compressBound(static_cast<uLong>(raw.size()));
    std::string z(zLen, '\0');
    if (compress2(reinterpret_cast<Bytef*>(z.data()), &zLen, reinterpret_cast<const Bytef*>(raw.data()),
                  static_cast<uLong>(raw.size()), 6) != Z_OK)
        return {};
    // compress2 has set zLen from the buffer's size to the bytes used; uncut, the chunk would end
    // in stray zeros.
    z.resize(zLen);

    std::string png(kSignature);
    std::string ihdr;
    putBe32(ihdr, static_cast<std::uint32_t>(image.width));
    putBe32(ihdr, static_cast<std::uint32_t>(image.height));
    // The length is given because the text holds zero bytes, where a plain C string would end.
    ihdr += std::string("\x08\x06\x00\x00\x00", 5); // 8 bits, RGBA, deflate, no filter, no interlace
    chunk(png, "IHDR", ihdr);
    chunk(png, "IDAT", z);
    chunk(png, "IEND", {});
    return png;
}

bool writePng(const std::filesystem::path& file, const RgbaImage& image) {
    const std::string png = encodePng(image);
    if (png.empty()) {
        Log::error("screenshot: nothing to write to " + file.string());
        return false;
    }
    return files::writeAtomic(file, png);
}

std::optional<ImageSize> readPngSize(std::string_view bytes, std::string* why) {
    const auto fail = [why](const char* reason) -> std::optional<ImageSize> {
        if (why) *why = reason;
        return std::nullopt;
    };
    // substr shortens itself to what is there, so input under 8 bytes fails the comparison instead
    // of throwing.
    if (bytes.substr(0, kSignature.size()) != kSignature) return fail("not a PNG file");
    // Signature, then the IHDR chunk: length, type, 13 bytes of fields, checksum.
    constexpr std::size_t kHeaderEnd = 8 + 4 + 4 + 13 + 4;
    if (bytes.size() < kHeaderEnd) return fail("truncated header");
    if (be32(bytes, 8) != 13 || bytes.substr(12, 4) != "IHDR") return fail("no IHDR chunk first");
    // The checksum at byte 29 covers bytes 12 to 28, the type and the fields.
    if (checksum(bytes.substr(0, kHeaderEnd - 4), 12) != be32(bytes, kHeaderEnd - 4))
        return fail("damaged header (checksum)");
    const std::uint32_t w = be32(bytes, 16), h = be32(bytes, 20);
    // The upper limit is the format's own and also keeps the casts to int below in range.
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return fail("invalid size");
    const auto depth = static_cast<std::uint8_t>(bytes[24]), type = static_cast<std::uint8_t>(bytes[25]);
    // Which depths are valid depends on the colour type: 4 bits fit a palette image (3) but not
    // RGBA (6).
    const bool depthFits = [&] {
        switch (type) {
        case 0:
            return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        case 3:
            return depth == 1 || depth == 2 || depth == 4 || depth == 8;
        case 2:
        case 4:
        case 6:
            return depth == 8 || depth == 16;
        default:
            return false;
        }
    }();
    if (!depthFits) return fail("invalid colour type or bit depth");
    if (bytes[26] != 0 || bytes[27] != 0 || static_cast<std::uint8_t>(bytes[28]) > 1)
        return fail("invalid compression, filter or interlace method");
    return ImageSize{static_cast<int>(w), static_cast<int>(h)};
}

} // namespace eng
