#pragma once
// An audio device that outputs nothing but keeps time honestly: a clip "plays" for the length
// in its WAV header (one second when the file is not a WAV it can read), looping or not.
// The headless backend uses it, and the window backend when no sound device opens.
#include "engine/audio/audio.hpp"

#include <map>
#include <optional>
#include <vector>

namespace eng {

class NullAudioDevice : public AudioDevice {
public:
    ClipId loadClip(const std::filesystem::path& file) override;
    float clipLength(ClipId clip) const override;
    VoiceId createVoice() override;
    void destroyVoice(VoiceId voice) override;
    void setClip(VoiceId voice, ClipId clip) override;
    ClipId clip(VoiceId voice) const override;
    void play(VoiceId voice) override;
    void stop(VoiceId voice) override;
    bool isPlaying(VoiceId voice) const override;
    void setVolume(VoiceId voice, float volume) override;
    float volume(VoiceId voice) const override;
    void setLoop(VoiceId voice, bool loop) override;
    bool loop(VoiceId voice) const override;
    void update(float dt) override;
    void reset() override;

    // Seconds the voice has played since its last play() (a looping voice wraps around).
    float playbackTime(VoiceId voice) const;
    // How many times play() started a clip on any voice.
    long playCount() const { return plays_; }
    std::size_t voiceCount() const { return voices_.size(); }
    // Length of a WAV file from its header, or std::nullopt when it is not a readable WAV.
    static std::optional<float> wavLength(const std::filesystem::path& file);

private:
    struct Clip {
        std::filesystem::path file;
        float length = 1;
    };
    struct Voice {
        ClipId clip = -1;
        bool playing = false;
        bool loop = false;
        float volume = 1;
        float time = 0;
    };
    const Voice* voice(VoiceId id) const;
    Voice* voice(VoiceId id);
    std::vector<Clip> clips_;
    std::map<VoiceId, Voice> voices_;
    VoiceId nextVoice_ = 1;
    long plays_ = 0;
};

} // namespace eng
