/*
 * Builds a whole WAV file in a string, a 44-byte header and then zero samples, with numbers
 * written low byte first whatever the machine's own order.
 */
#include "support/silent_wav.hpp"

#include <cstdint>

namespace kigyo::test {

std::string silentWav(float seconds) {
    // Half a second gives 4000 samples and 8000 data bytes.
    const std::uint32_t samples = std::uint32_t(seconds * 8000), data = samples * 2;
    std::string s;
    auto u32 = [&s](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            s += char((v >> (8 * i)) & 0xFF);
    };
    auto u16 = [&s](std::uint16_t v) {
        s += char(v & 0xFF);
        s += char(v >> 8);
    };
    s += "RIFF";
    // This size counts what follows it: 36 more header bytes plus the samples.
    u32(36 + data);
    s += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    u32(16000);
    u16(2);
    u16(16);
    s += "data";
    u32(data);
    s.append(data, '\0');
    return s;
}

} // namespace kigyo::test
