// The sound manager on the engine's silent audio device, which keeps playing time honestly.
#include "engine/audio/audio.hpp"
#include "engine/audio/null_audio.hpp"
#include "engine/base/log.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/io/assets.hpp"
#include "engine/io/files.hpp"
#include "engine/io/prefs.hpp"
#include "frame/sound_manager.hpp"
#include "support/game_test.hpp"
#include "support/silent_wav.hpp"

#include <cstdint>
#include <filesystem>
#include <string>

namespace {

// Plays music and effects through the sound manager and asks the silent device what was started,
// how loud and for how long. SetUp writes short silent WAV files into a temporary folder and makes
// it the asset root, so only those tracks can be found. The manager is made by each test through
// create(), not in SetUp, because it reads the stored volumes at creation and a test may want to
// set them first. Playing time advances as the test steps the engine.
class SoundManagerTest : public kigyo::test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        assets = kigyo::test::makeTempDir("kigyo-sound");
        // ClearBgm gets no file on purpose; the missing track test relies on that.
        for (const char* bgm : {"TitleBgm", "MapBgm"})
            eng::files::writeAtomic(assets / "Sound" / "BGM" / (std::string(bgm) + ".wav"),
                                    kigyo::test::silentWav(2.0f));
        eng::files::writeAtomic(assets / "Sound" / "SE" / "Button.wav", kigyo::test::silentWav(0.1f));
        eng::files::writeAtomic(assets / "Sound" / "SE" / "TextRead.wav", kigyo::test::silentWav(0.1f));
        eng::Assets::setRoot(assets);
    }
    void TearDown() override {
        GameTest::TearDown();
        // The files go last, after the base has torn down, because the asset root was set to this
        // folder.
        std::filesystem::remove_all(assets);
    }
    SoundManager& create() {
        SoundManager::Create(&eng::World::create("Common"));
        return *SoundManager::Instance;
    }
    // A cast to a reference throws if another device is in use, so the test fails there instead of
    // reading the wrong object.
    static eng::NullAudioDevice& audio() { return dynamic_cast<eng::NullAudioDevice&>(eng::Audio::device()); }
    static void step(int frames = 1) { eng::Engine::current().run(frames); }
    std::filesystem::path assets;
};

TEST_F(SoundManagerTest, CreationReadsTheVolumesAndStoresTheDefaults) {
    // Must come before create(). BgmVolume is left unset, so one creation shows both a stored
    // value and a default.
    eng::Prefs::setFloat("SeVolume", 0.25f);
    SoundManager& sound = create();
    EXPECT_FLOAT_EQ(sound.BgmVolume, 1.0f);
    EXPECT_FLOAT_EQ(sound.SeVolume, 0.25f);
    EXPECT_TRUE(eng::Prefs::hasKey("BgmVolume")) << "a fresh install stores 1 for the settings screen";
    EXPECT_EQ(sound.object().name(), "Sound");
    EXPECT_EQ(sound.object().parent()->name(), "Common");

    // A second Create moves the one manager and says so.
    eng::Object& other = eng::World::create("Other");
    SoundManager::Create(&other);
    EXPECT_EQ(SoundManager::Instance, &sound);
    EXPECT_EQ(sound.object().parent(), &other);
    EXPECT_TRUE(
        eng::Log::contains("既にSoundは生成されてたけどホンマに変更するんか？\nええで。了解オレンジ！"));
}

TEST_F(SoundManagerTest, RequestingThePlayingMusicNeitherRestartsNorReloadsIt) {
    SoundManager& sound = create();
    sound.RequestBGM(SoundManager::BGM::MapBgm);
    step(10);
    const long plays = audio().playCount();
    // The play count alone would miss a jump back to the start, so the position is kept too and
    // must have grown after the second request.
    const float played = audio().playbackTime(sound.bgmSource);
    sound.RequestBGM(SoundManager::BGM::MapBgm);
    step(1);
    EXPECT_EQ(audio().playCount(), plays);
    EXPECT_GT(audio().playbackTime(sound.bgmSource), played);
    EXPECT_TRUE(audio().loop(sound.bgmSource));

    sound.RequestBGM(SoundManager::BGM::TitleBgm);
    // Counted from the earlier value, since the first request has already been counted.
    EXPECT_EQ(audio().playCount(), plays + 1) << "another track starts from the beginning";
    sound.RequestBGM(SoundManager::BGM::None);
    EXPECT_FALSE(audio().isPlaying(sound.bgmSource));
}

TEST_F(SoundManagerTest, AnEffectNeverOverlapsItselfAndCanPlayAgainOnceFinished) {
    SoundManager& sound = create();
    sound.RequestSE(SoundManager::SE::Button);
    // Asked for in the same frame, while the first is still playing, so it is dropped and not
    // queued: one player remains.
    sound.RequestSE(SoundManager::SE::Button);
    EXPECT_EQ(sound.seSource.size(), 1u);
    sound.RequestSE(SoundManager::SE::TextRead);
    EXPECT_EQ(sound.seSource.size(), 2u) << "different effects play together";
    step(6); // 0.1 s clips are over after 3 frames; the players are dropped the frame after
    EXPECT_TRUE(sound.seSource.empty());
    sound.RequestSE(SoundManager::SE::Button);
    EXPECT_EQ(sound.seSource.size(), 1u);
}

TEST_F(SoundManagerTest, ANewEffectVolumeOnlyAppliesToLaterEffects) {
    SoundManager& sound = create();
    sound.RequestSE(SoundManager::SE::Button);
    // Set between the two requests. The first effect keeps the 1.0 it started with and the second
    // starts at 0.5; seSource holds them in the order they were asked for.
    sound.SeVolume = 0.5f;
    sound.RequestSE(SoundManager::SE::TextRead);
    ASSERT_EQ(sound.seSource.size(), 2u);
    EXPECT_FLOAT_EQ(audio().volume(sound.seSource[0].voice), 1.0f);
    EXPECT_FLOAT_EQ(audio().volume(sound.seSource[1].voice), 0.5f);

    sound.SetBgmVolume(0.3f);
    EXPECT_FLOAT_EQ(audio().volume(sound.bgmSource), 0.3f) << "music volume changes at once";
}

TEST_F(SoundManagerTest, AMissingTrackIsReportedAndNothingPlays) {
    SoundManager& sound = create();
    // A valid track without a file. The request must come back normally, with the name of the
    // track in a warning.
    sound.RequestBGM(SoundManager::BGM::ClearBgm);
    EXPECT_FALSE(audio().isPlaying(sound.bgmSource));
    EXPECT_TRUE(eng::Log::contains("ClearBgm", eng::LogLevel::Warning));
}

} // namespace
