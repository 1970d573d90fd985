/*
 * Builds a whole PNG in memory and hands it to the atomic file writer. encodePng checks the image,
 * lays out its rows, wraps them in a zlib stream and frames the result as three chunks. Each chunk
 * gets its length and checksum from the helpers here. An empty string is the one failure signal,
 * which writePng turns into a logged false.
 */
#include "platform/sdl/png_writer.hpp"

#include "engine/files.hpp"
#include "engine/log.hpp"

#include <algorithm>
#include <array>
#include <limits>

namespace eng::sdl {

namespace {

// Each entry is one byte value pushed through eight shift-and-xor steps, so crc32 needs one lookup
// per byte. Built once, on the first call.
const std::array<std::uint32_t, 256>& crcTable() {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

std::uint32_t crc32(const std::string& bytes, std::size_t from) {
    std::uint32_t c = 0xffffffffu;
    for (std::size_t i = from; i < bytes.size(); ++i)
        c = crcTable()[(c ^ static_cast<std::uint8_t>(bytes[i])) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

void putBe32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((v >> shift) & 0xff));
}

// The length counts the data alone, while the checksum covers type and data; hence typeAt is taken
// after the length is written.
void chunk(std::string& out, const char* type, const std::string& data) {
    putBe32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    out.append(type, 4);
    out += data;
    putBe32(out, crc32(out, typeAt));
}

} // namespace

std::string encodePng(const RgbaImage& image) {
    if (image.width <= 0 || image.height <= 0) return {};
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    if (image.pixels.size() != rowBytes * static_cast<std::size_t>(image.height)) return {};
    // The zlib stream must fit a 32-bit chunk length.
    if ((rowBytes + 1) * static_cast<std::size_t>(image.height) >
        std::numeric_limits<std::uint32_t>::max() / 2)
        return {};

    // Scanlines, each prefixed with filter type 0 (none).
    std::string raw;
    raw.reserve((rowBytes + 1) * image.height);
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);
        raw.append(reinterpret_cast<const char*>(image.pixels.data()) + y * rowBytes, rowBytes);
    }

    // zlib wrapper around stored deflate blocks of at most 65535 bytes.
    std::string z;
    // Each stored block costs 5 header bytes; the spare 16 cover the last block's header, the two
    // zlib bytes and the closing checksum.
    z.reserve(raw.size() + raw.size() / 65535 * 5 + 16);
    z.push_back(0x78);
    z.push_back(0x01);
    std::size_t at = 0;
    do {
        // For example, 100000 raw bytes become a block of 65535 and a last one of 34465, which
        // alone carries the final flag.
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        const bool last = at + n == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<char>(n & 0xff));
        z.push_back(static_cast<char>(n >> 8));
        // A stored block repeats its length with the bits inverted, low byte first, so that a
        // decoder can check it.
        z.push_back(static_cast<char>(~n & 0xff));
        z.push_back(static_cast<char>((~n >> 8) & 0xff));
        z.append(raw, at, n);
        at += n;
    } while (at < raw.size());
    std::uint32_t a = 1, b = 0;
    // Adler-32 over the uncompressed rows, filter bytes included. Reducing at every byte keeps
    // both sums far from overflow.
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    putBe32(z, (b << 16) | a);

    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string ihdr;
    putBe32(ihdr, static_cast<std::uint32_t>(image.width));
    putBe32(ihdr, static_cast<std::uint32_t>(image.height));
    // The explicit length is needed because the literal contains zero bytes, which would otherwise
    // end the string early.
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

} // namespace eng::sdl
