#pragma once
// Sound output. A backend's AudioDevice plays clips on voices (players); eng::Audio finds clips
// among the assets. The game's sound manager builds on these.
#include <filesystem>
#include <optional>
#include <string_view>

namespace eng {

using ClipId = int;  // < 0: none
using VoiceId = int; // < 0: none

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Loads a sound file; returns a clip id or -1 (with a logged warning) when it cannot.
    virtual ClipId loadClip(const std::filesystem::path& file) = 0;
    // Length of a clip in seconds (0 for an unknown clip).
    virtual float clipLength(ClipId clip) const = 0;
    // A new silent voice (player); voices live until destroyVoice or reset.
    virtual VoiceId createVoice() = 0;
    virtual void destroyVoice(VoiceId voice) = 0;
    virtual void setClip(VoiceId voice, ClipId clip) = 0;
    virtual ClipId clip(VoiceId voice) const = 0;
    // Starts the voice's clip from the beginning.
    virtual void play(VoiceId voice) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual bool isPlaying(VoiceId voice) const = 0;
    virtual void setVolume(VoiceId voice, float volume) = 0; // 0..1
    virtual float volume(VoiceId voice) const = 0;
    virtual void setLoop(VoiceId voice, bool loop) = 0;
    virtual bool loop(VoiceId voice) const = 0;
    // Called by the engine once per frame with the frame time (headless playback advances here).
    virtual void update(float dt) { (void)dt; }
    // Stops and forgets every voice and clip.
    virtual void reset() = 0;
};

class Audio {
public:
    // The running engine's device.
    static AudioDevice& device();
    // Finds "Sound/BGM/MapBgm" under the assets root, then under each extra search root, trying
    // no extension, ".wav" and ".ogg".
    static std::optional<std::filesystem::path> locate(std::string_view assetPath);
    // Another folder laid out like the assets (the build's generated sounds, assets-generated/).
    // Cleared by eng::resetAll().
    static void addSearchRoot(const std::filesystem::path& root);
    // locate + device().loadClip; -1 (and a warning) when missing.
    static ClipId loadClip(std::string_view assetPath);
};

} // namespace eng
