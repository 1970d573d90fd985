#pragma once
// eng::AudioDevice on SDL_mixer. Each voice plays on a mixer channel of its own while it
// sounds. Long clips (music) are streamed from their files instead of being held decoded in
// memory; SDL_mixer streams one at a time, so a voice starting one silences another's. Without a sound card
// the mixer runs on SDL's dummy driver (silent, but clips still take their real time); if even that fails, a
// NullAudioDevice keeps the same behaviour.
#include "engine/audio/audio.hpp"
#include "engine/audio/null_audio.hpp"

#include <map>
#include <string>
#include <vector>

struct Mix_Chunk;
struct _Mix_Music;

namespace eng::sdl {

class SdlAudioDevice : public AudioDevice {
public:
    // Opening the mixer can take a tenth of a second (SDL probes ALSA when no sound server
    // runs), which the first frame should not wait for: the device opens at the second frame's
    // update, or sooner when a clip is loaded or played. SDL's audio subsystem is started and
    // stopped here.
    SdlAudioDevice();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Opens the mixer now unless that has been tried.
    void start();
    // True when sound reaches a real output device (false until started).
    bool audible() const { return audible_; }
    // The SDL audio driver in use ("pulseaudio", "alsa", "dummy"), empty without a mixer.
    const std::string& driver() const { return driver_; }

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

private:
    struct Clip {
        Mix_Chunk* chunk = nullptr;  // held in memory
        _Mix_Music* music = nullptr; // or streamed
        float length = 0;
        std::string file;
    };
    struct Voice {
        ClipId clip = -1;
        float volume = 1;
        bool loop = false;
        int channel = -1; // the mixer channel while this voice owns it
    };
    bool owns(const Voice& v, VoiceId id) const;
    bool streamed(const Voice& v) const;
    int freeChannel();

    // Waiting: not opened yet; voices are only kept, none sounds. Silent: no mixer at all, so
    // silent_ stands in, taking over the voices kept while waiting.
    enum class State { Waiting, Open, Silent };
    bool open() const { return state_ == State::Open; }
    bool silent() const { return state_ == State::Silent; }

    State state_ = State::Waiting;
    int updatesWaited_ = 0;
    bool audible_ = false;
    std::string driver_;
    NullAudioDevice silent_; // used when no mixer could be opened at all
    std::vector<Clip> clips_;
    std::map<VoiceId, Voice> voices_;
    std::vector<VoiceId> channelOwner_;
    VoiceId musicOwner_ = 0; // the voice the stream plays for
    VoiceId nextVoice_ = 1;
};

} // namespace eng::sdl
