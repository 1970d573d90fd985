#include <zlib.h>

#include <array>
#include <cstring>

namespace {

const std::array<uLong, 256>& crcTable() {
    static const auto table = [] {
        std::array<uLong, 256> t{};
        for (uLong n = 0; n < 256; ++n) {
            uLong c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320UL ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

uLong adler32(const Bytef* p, uLong n) {
    uLong a = 1, b = 0;
    for (uLong i = 0; i < n; ++i) {
        a = (a + p[i]) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

constexpr uLong kStoredMax = 65535;

} // namespace

uLong crc32(uLong crc, const Bytef* buf, uInt len) {
    crc = ~crc & 0xFFFFFFFFUL;
    for (uInt i = 0; i < len; ++i)
        crc = crcTable()[(crc ^ buf[i]) & 0xFF] ^ (crc >> 8);
    return ~crc & 0xFFFFFFFFUL;
}

uLong compressBound(uLong sourceLen) {
    // Header and checksum, and five bytes for each stored block (an empty input is one block).
    return 2 + 4 + 5 * (sourceLen / kStoredMax + 1) + sourceLen;
}

int compress2(Bytef* dest, uLongf* destLen, const Bytef* source, uLong sourceLen, int) {
    if (*destLen < compressBound(sourceLen)) return Z_BUF_ERROR;
    Bytef* o = dest;
    *o++ = 0x78; // deflate, 32 KiB window
    *o++ = 0x01; // no preset dictionary, header check bits
    uLong done = 0;
    do {
        const uLong n = sourceLen - done < kStoredMax ? sourceLen - done : kStoredMax;
        *o++ = done + n == sourceLen ? 1 : 0; // last block flag, type "stored"
        *o++ = Bytef(n & 0xFF);
        *o++ = Bytef(n >> 8);
        *o++ = Bytef(~n & 0xFF);
        *o++ = Bytef((~n >> 8) & 0xFF);
        if (n) std::memcpy(o, source + done, n); // an empty input may come as a null pointer
        o += n;
        done += n;
    } while (done < sourceLen);
    const uLong check = adler32(source, sourceLen);
    for (int shift = 24; shift >= 0; shift -= 8)
        *o++ = Bytef((check >> shift) & 0xFF);
    *destLen = uLongf(o - dest);
    return Z_OK;
}
