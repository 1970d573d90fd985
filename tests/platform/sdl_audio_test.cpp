// Sound through SDL_mixer with the generated clips. Without a sound card the device runs on
// SDL's dummy driver, where clips still take their real time, so the same checks hold.
#ifdef KIGYO_HAVE_SDL
#include "engine/base/log.hpp"
#include "platform/sdl/sdl_audio.hpp"
#include "support/game_test.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

namespace {

const std::filesystem::path kSound = std::filesystem::path(KIGYO_GENERATED_ASSETS) / "Sound";

bool within(double seconds, const std::function<bool()>& condition) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return condition();
}

class SdlAudioTest : public kigyo::test::GameTest {};

long silentNotes() {
    long notes = 0;
    for (const auto& e : eng::Log::entries())
        notes += e.text.find("runs silently") != std::string::npos;
    return notes;
}

// The device opens after the first frame has been shown, or as soon as a sound is needed.
TEST_F(SdlAudioTest, OpensAtTheSecondFrameOrAtTheFirstSoundNeeded) {
    eng::Log::clear();
    {
        eng::sdl::SdlAudioDevice audio;
        const eng::VoiceId bgm = audio.createVoice();
        audio.setVolume(bgm, 0.5f);
        audio.setLoop(bgm, true);
        audio.update(1 / 30.0f);
        EXPECT_TRUE(audio.driver().empty()) << "opened before the first frame was drawn";
        EXPECT_FALSE(audio.isPlaying(bgm));
        audio.update(1 / 30.0f);
        EXPECT_FALSE(audio.driver().empty()) << "not opened after the first frame";
        // Without a sound card it says so, once.
        EXPECT_EQ(silentNotes(), audio.audible() ? 0 : 1) << "driver " << audio.driver();
        // What was set while waiting holds once open.
        EXPECT_EQ(audio.volume(bgm), 0.5f);
        EXPECT_TRUE(audio.loop(bgm));
        audio.setClip(bgm, audio.loadClip(kSound / "BGM" / "TitleBgm.wav"));
        audio.play(bgm);
        EXPECT_TRUE(audio.isPlaying(bgm));
    }
    eng::sdl::SdlAudioDevice audio;
    EXPECT_GE(audio.loadClip(kSound / "SE" / "Button.wav"), 0) << "a clip is loaded at once";
    EXPECT_FALSE(audio.driver().empty());
}

TEST_F(SdlAudioTest, LoadsClipsWithTheirLengthsAndRejectsMissingOnes) {
    eng::sdl::SdlAudioDevice audio;
    const eng::ClipId title = audio.loadClip(kSound / "BGM" / "TitleBgm.wav");
    const eng::ClipId button = audio.loadClip(kSound / "SE" / "Button.wav");
    ASSERT_GE(title, 0);
    ASSERT_GE(button, 0);
    EXPECT_NE(title, button);
    EXPECT_EQ(audio.loadClip(kSound / "SE" / "Button.wav"), button) << "the same file is loaded once";
    EXPECT_NEAR(audio.clipLength(title), 32.73, 0.05);
    EXPECT_NEAR(audio.clipLength(button), 0.11, 0.01);

    eng::Log::clear();
    EXPECT_EQ(audio.loadClip(kSound / "SE" / "Nothing.wav"), -1);
    EXPECT_TRUE(eng::Log::contains("Nothing.wav", eng::LogLevel::Warning));
    EXPECT_EQ(audio.clipLength(-1), 0);
    EXPECT_EQ(audio.clipLength(99), 0);
}

TEST_F(SdlAudioTest, VoicesPlayOnceOrLoopStopAndKeepTheirVolume) {
    eng::sdl::SdlAudioDevice audio;
    const eng::ClipId music = audio.loadClip(kSound / "BGM" / "MapBgm.wav");
    const eng::ClipId click = audio.loadClip(kSound / "SE" / "Button.wav");
    ASSERT_GE(music, 0);
    ASSERT_GE(click, 0);

    const eng::VoiceId bgm = audio.createVoice();
    audio.setClip(bgm, music);
    audio.setLoop(bgm, true);
    audio.setVolume(bgm, 0.4f);
    audio.play(bgm);

    // Several effects at once, each on its own voice.
    std::vector<eng::VoiceId> effects;
    for (int i = 0; i < 20; ++i) {
        effects.push_back(audio.createVoice());
        audio.setClip(effects.back(), click);
        audio.setVolume(effects.back(), i % 2 ? 1.5f : -1.0f);
        audio.play(effects.back());
    }
    for (auto v : effects)
        EXPECT_TRUE(audio.isPlaying(v)) << "voice " << v << " (more voices than the first channels)";
    EXPECT_EQ(audio.volume(effects[0]), 0.0f);
    EXPECT_EQ(audio.volume(effects[1]), 1.0f);

    // Effects end by themselves; the looping music does not, and keeps its volume.
    EXPECT_TRUE(within(2.0, [&] {
        return std::none_of(effects.begin(), effects.end(), [&](auto v) { return audio.isPlaying(v); });
    })) << "0.11 s effects still playing";
    EXPECT_TRUE(audio.isPlaying(bgm));
    EXPECT_FLOAT_EQ(audio.volume(bgm), 0.4f);
    EXPECT_TRUE(audio.loop(bgm));

    // A new voice takes a channel a finished one used: the finished voice must neither claim
    // that sound nor stop it.
    const eng::VoiceId late = audio.createVoice();
    audio.setClip(late, click);
    audio.setLoop(late, true);
    audio.play(late);
    ASSERT_TRUE(audio.isPlaying(late));
    for (auto v : effects) {
        EXPECT_FALSE(audio.isPlaying(v)) << "voice " << v;
        audio.stop(v);
    }
    EXPECT_TRUE(audio.isPlaying(late)) << "stopping a finished voice stopped the one now on its channel";

    audio.stop(bgm);
    EXPECT_FALSE(audio.isPlaying(bgm));
    audio.play(bgm);
    EXPECT_TRUE(audio.isPlaying(bgm)) << "playing again after a stop";

    // A new clip replaces the old sound; destroying a voice silences it.
    audio.setClip(bgm, click);
    EXPECT_FALSE(audio.isPlaying(bgm));
    audio.play(bgm);
    audio.destroyVoice(bgm);
    EXPECT_FALSE(audio.isPlaying(bgm));
    EXPECT_EQ(audio.clip(bgm), -1);
}

// Music is streamed, and only one stream sounds at a time: the later one wins, and the voice
// that lost it neither claims nor stops the other's sound.
TEST_F(SdlAudioTest, OneMusicTrackSoundsAtATime) {
    eng::sdl::SdlAudioDevice audio;
    const eng::ClipId title = audio.loadClip(kSound / "BGM" / "TitleBgm.wav");
    const eng::ClipId map = audio.loadClip(kSound / "BGM" / "MapBgm.wav");
    const eng::ClipId click = audio.loadClip(kSound / "SE" / "Button.wav");
    ASSERT_GE(title, 0);
    ASSERT_GE(map, 0);
    const eng::VoiceId a = audio.createVoice(), b = audio.createVoice(), fx = audio.createVoice();
    audio.setClip(a, title);
    audio.setClip(b, map);
    audio.setClip(fx, click);
    audio.setLoop(a, true);
    audio.play(a);
    ASSERT_TRUE(audio.isPlaying(a));
    audio.play(fx);
    EXPECT_TRUE(audio.isPlaying(fx)) << "an effect plays beside the music";
    EXPECT_TRUE(audio.isPlaying(a));

    audio.play(b);
    EXPECT_TRUE(audio.isPlaying(b));
    EXPECT_FALSE(audio.isPlaying(a)) << "the earlier track gave way";
    audio.stop(a);
    EXPECT_TRUE(audio.isPlaying(b)) << "stopping the voice that lost the stream stopped the new track";
    audio.setVolume(a, 0.2f);
    EXPECT_TRUE(audio.isPlaying(b));
    audio.stop(b);
    EXPECT_FALSE(audio.isPlaying(b));
    audio.play(a);
    EXPECT_TRUE(audio.isPlaying(a)) << "a track plays again after another stopped";
}

TEST_F(SdlAudioTest, ResetForgetsVoicesAndClips) {
    eng::sdl::SdlAudioDevice audio;
    const eng::ClipId clip = audio.loadClip(kSound / "SE" / "Clear.wav");
    const eng::VoiceId v = audio.createVoice();
    audio.setClip(v, clip);
    audio.play(v);
    audio.reset();
    EXPECT_FALSE(audio.isPlaying(v));
    EXPECT_EQ(audio.clip(v), -1);
    EXPECT_EQ(audio.clipLength(clip), 0);
    // Usable again afterwards.
    const eng::ClipId again = audio.loadClip(kSound / "SE" / "Clear.wav");
    ASSERT_GE(again, 0);
    const eng::VoiceId w = audio.createVoice();
    audio.setClip(w, again);
    audio.play(w);
    EXPECT_TRUE(audio.isPlaying(w));
}

} // namespace
#endif
