// The headless backend's honest stand-ins: frame time, audio durations, drawing counts.
#include "engine/audio/audio.hpp"
#include "engine/io/files.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/letterbox.hpp"
#include "engine/ui/widgets/image.hpp"
#include "engine_fixture.hpp"

#include <gtest/gtest.h>

namespace kigyo::test {
namespace {

// A PCM WAV header with `seconds` of silence at 8000 Hz, mono, 16 bit.
std::string wav(float seconds) {
    // Two bytes per sample give 16000 bytes a second, so half a second is 8000 bytes of data.
    const std::uint32_t rate = 8000, byteRate = rate * 2;
    const auto bytes = std::uint32_t(seconds * float(byteRate));
    // Writes the low n bytes of v, lowest first, as WAV stores its numbers.
    auto le = [](std::uint32_t v, int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += char((v >> (8 * i)) & 0xFF);
        return s;
    };
    // The RIFF size leaves out its own 8 bytes: the 44-byte header counts as 36, plus the samples.
    std::string h = "RIFF" + le(36 + bytes, 4) + "WAVE";
    // In order: chunk size, PCM format, one channel, sample rate, byte rate, bytes per sample
    // frame, bits per sample.
    h += "fmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(rate, 4) + le(byteRate, 4) + le(2, 2) + le(16, 2);
    h += "data" + le(bytes, 4) + std::string(bytes, '\0');
    return h;
}

class HeadlessTest : public EngineTest {};

TEST_F(HeadlessTest, AClipPlaysForItsLengthInFrames) {
    struct Case {
        const char* name;
        std::string content;
        bool loop;
        int framesPlaying; // -1: still playing after 100 frames
    };
    // Frame counts assume the default 30 frames a second: 0.5 s is 15 frames, and content that
    // can't be read as WAV counts as one second, 30 frames.
    const std::vector<Case> cases{{"half a second of WAV", wav(0.5f), false, 15},
                                  {"not a WAV: one second", "OggS....", false, 30},
                                  {"looping keeps playing", wav(0.2f), true, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = dataDir() / "clip.bin";
        // Each case overwrites the same path, so loadClip has to give the length of the new
        // content, not of the clip loaded before.
        ASSERT_TRUE(eng::files::writeAtomic(file, c.content));
        auto& audio = engine().audio();
        const eng::ClipId clip = audio.loadClip(file);
        ASSERT_GE(clip, 0);
        const eng::VoiceId v = audio.createVoice();
        audio.setClip(v, clip);
        audio.setLoop(v, c.loop);
        audio.play(v);
        int frames = 0;
        // The cap ends the wait for the looping clip, which would otherwise never stop by itself.
        while (audio.isPlaying(v) && frames < 100) {
            step(1);
            ++frames;
        }
        EXPECT_EQ(audio.isPlaying(v) ? -1 : frames, c.framesPlaying);
        audio.stop(v);
        EXPECT_FALSE(audio.isPlaying(v));
    }
    EXPECT_EQ(engine().audio().loadClip(dataDir() / "missing.wav"), -1);
}

TEST_F(HeadlessTest, SoundAssetsAreFoundUnderTheAssetsThenTheExtraRoots) {
    const auto extra = dataDir() / "generated";
    ASSERT_TRUE(eng::files::writeAtomic(extra / "Sound" / "SE" / "Button.wav", wav(0.1f)));
    // Looked up before the root is added: the miss must not be remembered, since the same name has
    // to succeed after it.
    EXPECT_EQ(eng::Audio::loadClip("Sound/SE/Button"), -1);
    eng::Audio::addSearchRoot(extra);
    const eng::ClipId clip = eng::Audio::loadClip("Sound/SE/Button");
    ASSERT_GE(clip, 0);
    // 0.1 s is about 1600 bytes of samples; the tolerance covers the rounding to whole bytes.
    EXPECT_NEAR(engine().audio().clipLength(clip), 0.1f, 1e-4);
    EXPECT_EQ(eng::Audio::locate("../Sound/SE/Button"), std::nullopt);
}

TEST_F(HeadlessTest, FrameTimeFollowsTheTargetRate) {
    step(1);
    EXPECT_FLOAT_EQ(engine().deltaTime(), 1.0f / 30);
    engine().setTargetFrameRate(60);
    step(1);
    EXPECT_FLOAT_EQ(engine().deltaTime(), 1.0f / 60);
    // Time adds up the length each frame really had, 1/30 + 1/60 = 0.05 s, and is not recomputed
    // at the new rate.
    EXPECT_NEAR(engine().time(), 1.0 / 30 + 1.0 / 60, 1e-6);
}

TEST_F(HeadlessTest, OnlyShownWidgetsAreDrawn) {
    eng::Object& c = eng::World::create("Canvas");
    c.addComponent<eng::Canvas>();
    eng::World::create("Shown", &c).addComponent<eng::Image>();
    eng::Object& hidden = eng::World::create("Hidden", &c);
    hidden.addComponent<eng::Image>();
    hidden.setActive(false);
    eng::World::create("NoCanvas").addComponent<eng::Image>();
    step(2);
    EXPECT_EQ(backend().headlessRenderer().counts().frames, 2);
    // The count runs over both frames: one rectangle each for "Shown", none for the hidden image
    // or the one outside a canvas.
    EXPECT_EQ(backend().headlessRenderer().counts().rects, 2);
}

TEST(LetterboxTest, FitsTheCanvasAndMapsBothWays) {
    // The canvas is 1080 x 1920, so the height decides: scale 0.5625, picture width 607.5, and a
    // bar of 236.25 on each side.
    auto lb = eng::Letterbox::fit(1080, 1080); // a square window: bars left and right
    EXPECT_FLOAT_EQ(lb.scale, 1080.0f / 1920.0f);
    EXPECT_FLOAT_EQ(lb.offset.y, 0);
    EXPECT_FLOAT_EQ(lb.offset.x, (1080 - 1080 * lb.scale) / 2);
    const eng::Vec2 p = lb.toCanvas(lb.toWindow(eng::Vec2{540, 960}));
    EXPECT_NEAR(p.x, 540, 1e-3);
    EXPECT_NEAR(p.y, 960, 1e-3);
    // The picture's left edge in the window is x = 0 on the canvas, so points in the left bar map
    // to negative x.
    EXPECT_NEAR(lb.toCanvas({lb.offset.x, 0}).x, 0, 1e-3);
}

} // namespace
} // namespace kigyo::test
