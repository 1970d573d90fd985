// The synthesised music and effects that the build writes: well-formed PCM WAV files of a
// sensible length that start and end at silence, so the music loops without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Wav {
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::vector<float> samples; // first channel, -1..1
    double seconds() const { return rate ? static_cast<double>(samples.size()) / rate : 0; }
};

std::uint32_t le(const std::string& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

// A strict reader: every chunk must fit the file and the RIFF size must match it.
std::optional<Wav> readWav(const std::filesystem::path& file, std::string& why) {
    std::ifstream in(file, std::ios::binary);
    std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
        why = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    if (le(b, 4, 4) + 8 != b.size()) {
        why = "RIFF size does not match the file size";
        return std::nullopt;
    }
    Wav w;
    bool haveFormat = false, haveData = false;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        std::string id = b.substr(at, 4);
        std::size_t size = le(b, at + 4, 4);
        if (at + 8 + size > b.size()) {
            why = "chunk " + id + " runs past the end";
            return std::nullopt;
        }
        if (id == "fmt ") {
            if (size < 16 || le(b, at + 8, 2) != 1) {
                why = "not PCM";
                return std::nullopt;
            }
            w.channels = static_cast<int>(le(b, at + 10, 2));
            w.rate = static_cast<int>(le(b, at + 12, 4));
            w.bits = static_cast<int>(le(b, at + 22, 2));
            if (le(b, at + 16, 4) != static_cast<std::uint32_t>(w.rate * w.channels * w.bits / 8) ||
                le(b, at + 20, 2) != static_cast<std::uint32_t>(w.channels * w.bits / 8)) {
                why = "byte rate or block size inconsistent";
                return std::nullopt;
            }
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat || w.bits != 16 || w.channels < 1 || size % (2 * w.channels) != 0) {
                why = "data is not whole 16-bit frames";
                return std::nullopt;
            }
            for (std::size_t i = 0; i < size; i += 2 * w.channels)
                w.samples.push_back(static_cast<std::int16_t>(le(b, at + 8 + i, 2)) / 32768.0f);
            haveData = true;
        }
        at += 8 + size + (size & 1);
    }
    if (!haveData) {
        why = "no data chunk";
        return std::nullopt;
    }
    return w;
}

struct ClipCase {
    const char* asset;
    double minSeconds;
    double maxSeconds;
    float maxPeak; // effects meant to be soft stay below this
};

const ClipCase kClips[] = {
    {"Sound/BGM/TitleBgm", 20, 40, 0.99f},  {"Sound/BGM/MapBgm", 20, 40, 0.99f},
    {"Sound/BGM/ClearBgm", 20, 40, 0.99f},  {"Sound/SE/Button", 0.03, 0.5, 0.99f},
    {"Sound/SE/TextRead", 0.01, 0.1, 0.5f}, {"Sound/SE/AtherGameOver", 0.5, 4, 0.99f},
    {"Sound/SE/Clear", 0.5, 4, 0.99f},
};

TEST(SoundAssets, EveryClipIsAWellFormedWavOfSensibleLengthAndLevel) {
    const std::filesystem::path root = KIGYO_GENERATED_ASSETS;
    for (const auto& c : kClips) {
        SCOPED_TRACE(c.asset);
        std::string why;
        auto wav = readWav(root / (std::string(c.asset) + ".wav"), why);
        ASSERT_TRUE(wav) << why;
        EXPECT_EQ(wav->bits, 16);
        EXPECT_GE(wav->rate, 22050);
        EXPECT_GE(wav->seconds(), c.minSeconds);
        EXPECT_LE(wav->seconds(), c.maxSeconds);

        float peak = 0;
        double sum = 0;
        for (float s : wav->samples) {
            peak = std::max(peak, std::abs(s));
            sum += s;
        }
        EXPECT_GT(peak, 0.1f) << "too quiet to hear";
        EXPECT_LT(peak, c.maxPeak) << "clipped or too loud";
        EXPECT_LT(std::abs(sum / static_cast<double>(wav->samples.size())), 0.01) << "DC offset";
    }
}

// A looping track jumps from its last sample straight to its first; both ends at silence means
// the jump cannot click. Effects start and end there too, so they never pop.
TEST(SoundAssets, ClipsStartAndEndAtSilenceSoTheLoopSeamDoesNotClick) {
    const std::filesystem::path root = KIGYO_GENERATED_ASSETS;
    for (const auto& c : kClips) {
        SCOPED_TRACE(c.asset);
        std::string why;
        auto wav = readWav(root / (std::string(c.asset) + ".wav"), why);
        ASSERT_TRUE(wav) << why;
        ASSERT_GT(wav->samples.size(), 2u);
        const float first = wav->samples.front(), last = wav->samples.back();
        EXPECT_LT(std::abs(first), 0.01f);
        EXPECT_LT(std::abs(last), 0.01f);
        EXPECT_LT(std::abs(last - first), 0.01f);
        // Music should not fall silent for long around the seam either: some sound within the
        // first half second.
        if (std::string(c.asset).find("/BGM/") != std::string::npos) {
            float early = 0;
            for (std::size_t i = 0; i < static_cast<std::size_t>(wav->rate / 2); ++i)
                early = std::max(early, std::abs(wav->samples[i]));
            EXPECT_GT(early, 0.05f);
        }
    }
}

} // namespace
