#include "platform/sdl/sdl_audio.hpp"
#include "platform/sdl/sdl_lifetime.hpp"

#include "engine/base/log.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace eng::sdl {

namespace {

// A starting size; freeChannel doubles it when every channel is busy.
constexpr int kFirstChannels = 16;
// Files above this are streamed: a decoded minute of music would cost megabytes.
constexpr std::uintmax_t kStreamFromBytes = 1u << 20;
// The game's sounds are mono; a mono mix halves what each decoded clip costs.
constexpr int kOutputChannels = 1;

// Undoes its own subsystem start on failure, so start can call it again with another driver and
// the counts stay balanced.
bool openMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

// Scales 0 to 1 onto the mixer's range, whose top is 128: 0.5 becomes 64. Values outside are
// clamped.
int mixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

SdlAudioDevice::SdlAudioDevice() = default;

// Leaves Waiting for good, to either Open or Silent, so a failed opening is not tried again.
void SdlAudioDevice::start() {
    if (state_ != State::Waiting) return;
    bool opened = openMixer();
    if (!opened) {
        const std::string why = SDL_GetError();
        // No sound card (a server, a container, CI): the dummy driver keeps clip timing real.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        opened = openMixer();
        SDL_SetHint(SDL_HINT_AUDIODRIVER, nullptr);
        Log::warning(opened ? "no sound device (" + why + "): the game runs silently"
                            : "no sound device and no silent mixer (" + why + "): the game runs silently");
    }
    if (!opened) {
        state_ = State::Silent;
        // The voices kept while waiting go on in the stand-in under the same ids: it is still
        // unused, so it numbers them from 1 as this device did.
        for (VoiceId id = 1; id < nextVoice_; ++id) {
            // Ids of destroyed voices are created too and destroyed at once, to keep the numbering
            // in step: with 1 and 3 alive, 2 is made and dropped so that the next one is 3. No
            // clips need moving, since loadClip starts the device before it loads any.
            silent_.createVoice();
            const auto it = voices_.find(id);
            if (it == voices_.end()) {
                silent_.destroyVoice(id);
                continue;
            }
            silent_.setVolume(id, it->second.volume);
            silent_.setLoop(id, it->second.loop);
        }
        voices_.clear();
        return;
    }
    state_ = State::Open;
    if (const char* d = SDL_GetCurrentAudioDriver()) driver_ = d;
    audible_ = driver_ != "dummy" && driver_ != "disk";
    // Sized by what the mixer really granted. The index is the channel and 0 means no owner, which
    // works because voice ids start at 1.
    channelOwner_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannels)), 0);
}

SdlAudioDevice::~SdlAudioDevice() {
    // Clips must be freed while the mixer is still open, so this comes before Mix_CloseAudio.
    reset();
    if (open()) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        quitSdlIfUnused();
    }
}

bool SdlAudioDevice::streamed(const Voice& v) const {
    return v.clip >= 0 && static_cast<std::size_t>(v.clip) < clips_.size() &&
           clips_[static_cast<std::size_t>(v.clip)].music;
}

// A voice's channel number can be stale: once its clip has run out, freeChannel may give the
// channel to another voice. The owner entry decides, not the number.
bool SdlAudioDevice::owns(const Voice& v, VoiceId id) const {
    if (streamed(v)) return musicOwner_ == id && v.channel >= 0;
    return v.channel >= 0 && static_cast<std::size_t>(v.channel) < channelOwner_.size() &&
           channelOwner_[static_cast<std::size_t>(v.channel)] == id;
}

// Loading the same path again returns the existing id. A failed load gives -1 and is not
// remembered, so a later call tries again.
ClipId SdlAudioDevice::loadClip(const std::filesystem::path& file) {
    start();
    if (silent()) return silent_.loadClip(file);
    for (std::size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].file == file.string()) return static_cast<ClipId>(i);
    std::error_code ec;
    const std::uintmax_t bytes = std::filesystem::file_size(file, ec);
    // When the size cannot be read, the file goes down the in-memory path, whose loader reports
    // the failure.
    if (!ec && bytes > kStreamFromBytes) {
        _Mix_Music* music = Mix_LoadMUS(file.string().c_str());
        if (!music) {
            Log::warning("cannot load sound " + file.string() + ": " + Mix_GetError());
            return -1;
        }
        // Mix_MusicDuration is negative when the length is unknown; that is stored as 0.
        clips_.push_back({nullptr, music, float(std::max(0.0, Mix_MusicDuration(music))), file.string()});
        return static_cast<ClipId>(clips_.size() - 1);
    }
    Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
    if (!chunk) {
        Log::warning("cannot load sound " + file.string() + ": " + Mix_GetError());
        return -1;
    }
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    // The chunk's byte count is in the mixer's output format, so that format gives its duration.
    // At 44100 Hz, mono, 16 bits, a second takes 88200 bytes, and a chunk of 44100 bytes lasts 0.5
    // s.
    const double bytesPerSecond = double(freq) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    clips_.push_back(
        {chunk, nullptr, bytesPerSecond > 0 ? float(chunk->alen / bytesPerSecond) : 0.0f, file.string()});
    return static_cast<ClipId>(clips_.size() - 1);
}

float SdlAudioDevice::clipLength(ClipId clip) const {
    if (silent()) return silent_.clipLength(clip);
    return clip >= 0 && static_cast<std::size_t>(clip) < clips_.size()
               ? clips_[static_cast<std::size_t>(clip)].length
               : 0.0f;
}

VoiceId SdlAudioDevice::createVoice() {
    if (silent()) return silent_.createVoice();
    const VoiceId id = nextVoice_++;
    voices_[id] = Voice{};
    return id;
}

void SdlAudioDevice::destroyVoice(VoiceId voice) {
    if (silent()) return silent_.destroyVoice(voice);
    // Before the erase: stop needs the voice's entry to find its channel.
    stop(voice);
    voices_.erase(voice);
}

void SdlAudioDevice::setClip(VoiceId voice, ClipId clip) {
    if (silent()) return silent_.setClip(voice, clip);
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    if (it->second.clip != clip) stop(voice); // a new clip never continues the old one's sound
    // Assigned after the stop, because streamed looks at the current clip to tell the music stream
    // from a channel.
    it->second.clip = clip;
}

ClipId SdlAudioDevice::clip(VoiceId voice) const {
    if (silent()) return silent_.clip(voice);
    auto it = voices_.find(voice);
    return it == voices_.end() ? -1 : it->second.clip;
}

// Goes by what is sounding, not by owner entries, which stay behind when a clip ends. With 16 busy
// channels it asks for 32 and returns 16, the first new one; -1 means the mixer did not grow.
int SdlAudioDevice::freeChannel() {
    for (std::size_t c = 0; c < channelOwner_.size(); ++c)
        if (!Mix_Playing(static_cast<int>(c))) return static_cast<int>(c);
    const int before = static_cast<int>(channelOwner_.size());
    channelOwner_.resize(static_cast<std::size_t>(Mix_AllocateChannels(before * 2)), 0);
    return static_cast<int>(channelOwner_.size()) > before ? before : -1;
}

void SdlAudioDevice::play(VoiceId voice) {
    start();
    if (silent()) return silent_.play(voice);
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    // Playing a sounding voice restarts it. The stop also comes before the clip check, so a voice
    // without a valid clip ends up silent.
    stop(voice);
    Voice& v = it->second;
    if (v.clip < 0 || static_cast<std::size_t>(v.clip) >= clips_.size()) return;
    if (streamed(v)) {
        if (musicOwner_ != 0 && musicOwner_ != voice) stop(musicOwner_);
        Mix_VolumeMusic(mixVolume(v.volume));
        if (Mix_PlayMusic(clips_[static_cast<std::size_t>(v.clip)].music, v.loop ? -1 : 1) < 0) {
            Log::warning(std::string("cannot play sound: ") + Mix_GetError());
            return;
        }
        v.channel = 0; // marks it sounding; the stream has no mixer channel
        musicOwner_ = voice;
        return;
    }
    const int channel = freeChannel();
    if (channel < 0) {
        Log::warning("no free sound channel");
        return;
    }
    // Set on every play, since the channel still has the volume of whichever voice used it last.
    Mix_Volume(channel, mixVolume(v.volume));
    // The loop arguments differ: here 0 means no repeats, while Mix_PlayMusic above takes 1 for a
    // single play. -1 repeats without end in both.
    if (Mix_PlayChannel(channel, clips_[static_cast<std::size_t>(v.clip)].chunk, v.loop ? -1 : 0) < 0) {
        Log::warning(std::string("cannot play sound: ") + Mix_GetError());
        return;
    }
    v.channel = channel;
    channelOwner_[static_cast<std::size_t>(channel)] = voice;
}

// Halts the mixer only if the voice still owns its channel or the stream; otherwise it would cut
// off the voice that took over. The voice's channel is cleared either way.
void SdlAudioDevice::stop(VoiceId voice) {
    if (silent()) return silent_.stop(voice);
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Voice& v = it->second;
    if (streamed(v)) {
        if (owns(v, voice)) {
            Mix_HaltMusic();
            musicOwner_ = 0;
        }
    } else if (owns(v, voice)) {
        Mix_HaltChannel(v.channel);
        channelOwner_[static_cast<std::size_t>(v.channel)] = 0;
    }
    v.channel = -1;
}

bool SdlAudioDevice::isPlaying(VoiceId voice) const {
    if (silent()) return silent_.isPlaying(voice);
    auto it = voices_.find(voice);
    if (it == voices_.end() || !owns(it->second, voice)) return false;
    // Owning is not enough: the owner entry outlives a clip that ended by itself, so the mixer is
    // asked too.
    return streamed(it->second) ? Mix_PlayingMusic() != 0 : Mix_Playing(it->second.channel) != 0;
}

void SdlAudioDevice::setVolume(VoiceId voice, float volume) {
    if (silent()) return silent_.setVolume(voice, volume);
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.volume = std::clamp(volume, 0.0f, 1.0f);
    // A voice that is not sounding just keeps the value; play applies it later.
    if (!owns(it->second, voice)) return;
    if (streamed(it->second))
        Mix_VolumeMusic(mixVolume(it->second.volume));
    else
        Mix_Volume(it->second.channel, mixVolume(it->second.volume));
}

float SdlAudioDevice::volume(VoiceId voice) const {
    if (silent()) return silent_.volume(voice);
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0f : it->second.volume;
}

void SdlAudioDevice::setLoop(VoiceId voice, bool loop) {
    if (silent()) return silent_.setLoop(voice, loop);
    auto it = voices_.find(voice);
    // The mixer is not told, so on an open device a change during playback takes effect at the
    // next play.
    if (it != voices_.end()) it->second.loop = loop;
}

bool SdlAudioDevice::loop(VoiceId voice) const {
    if (silent()) return silent_.loop(voice);
    auto it = voices_.find(voice);
    return it != voices_.end() && it->second.loop;
}

void SdlAudioDevice::update(float dt) {
    // The first update comes before the first frame is drawn; the second, after it is shown.
    if (state_ == State::Waiting && ++updatesWaited_ >= 2) start();
    if (silent()) silent_.update(dt);
}

// Drops clips and voices but keeps the mixer open and its channels allocated. nextVoice_ goes on
// counting, so on an open device an old id does not come to mean a new voice.
void SdlAudioDevice::reset() {
    silent_.reset();
    if (!open()) {
        voices_.clear();
        return;
    }
    // Playback halts before the clips are freed, so the mixer is no longer reading any of them.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    musicOwner_ = 0;
    for (auto& c : clips_) {
        if (c.chunk) Mix_FreeChunk(c.chunk);
        if (c.music) Mix_FreeMusic(c.music);
    }
    clips_.clear();
    voices_.clear();
    std::fill(channelOwner_.begin(), channelOwner_.end(), 0);
}

} // namespace eng::sdl
