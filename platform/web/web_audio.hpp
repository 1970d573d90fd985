#pragma once
// Sound through the page's Web Audio context. The timekeeping (what is playing, for how long)
// is the silent device's, so the game sees the same clock as headless; each call is mirrored
// to the page, which decodes the clips and plays them once the first touch has unlocked sound.
#include "engine/audio/null_audio.hpp"

namespace eng::web {

class WebAudioDevice : public NullAudioDevice {
public:
    ClipId loadClip(const std::filesystem::path& file) override;
    void destroyVoice(VoiceId voice) override;
    void play(VoiceId voice) override;
    void stop(VoiceId voice) override;
    void setVolume(VoiceId voice, float volume) override;
    void reset() override;
};

} // namespace eng::web
