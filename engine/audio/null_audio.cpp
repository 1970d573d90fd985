/*
 * Keeps silent playback time for a set of voices and finds sound files for the asset-level audio
 * calls. Audio::loadClip turns an asset path into a file with locate and hands it to the running
 * engine's device. In the null device a clip is just a length read from the WAV header, and play
 * starts a clock that update moves on each frame until that length is reached. Calls with an
 * unknown voice id do nothing or return a neutral value.
 */
#include "engine/audio/null_audio.hpp"

#include "engine/base/log.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/statics.hpp"
#include "engine/io/assets.hpp"
#include "engine/io/files.hpp"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace eng {
namespace {

std::uint32_t le32(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return std::uint32_t(u[0]) | std::uint32_t(u[1]) << 8 | std::uint32_t(u[2]) << 16 |
           std::uint32_t(u[3]) << 24;
}
std::uint16_t le16(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return std::uint16_t(u[0] | u[1] << 8);
}

} // namespace

std::optional<float> NullAudioDevice::wavLength(const std::filesystem::path& file) {
    auto data = files::readAll(file);
    if (!data || data->size() < 12) return std::nullopt;
    const std::string& d = *data;
    if (d.compare(0, 4, "RIFF") != 0 || d.compare(8, 4, "WAVE") != 0) return std::nullopt;
    std::uint32_t byteRate = 0;
    std::size_t pos = 12;
    // Chunks are walked by their own size fields, so unknown ones are skipped. "fmt " must come
    // before "data", because the byte rate is needed to turn bytes into seconds: 88200 bytes at
    // 176400 bytes per second give 0.5 s.
    while (pos + 8 <= d.size()) {
        const std::uint32_t size = le32(d.data() + pos + 4);
        const std::size_t body = pos + 8;
        if (d.compare(pos, 4, "fmt ") == 0 && size >= 16 && body + 16 <= d.size()) {
            byteRate = le32(d.data() + body + 8);
            (void)le16;
        } else if (d.compare(pos, 4, "data") == 0) {
            if (byteRate == 0) return std::nullopt;
            // A truncated file plays only what it holds.
            const std::size_t avail = d.size() - body;
            const std::size_t bytes = std::min<std::size_t>(size, avail);
            return float(double(bytes) / double(byteRate));
        }
        // Chunks are padded to an even length: a size of 5 moves on 8 + 5 + 1 = 14 bytes. Without
        // the pad byte the next tag would be read one byte off.
        pos = body + size + (size & 1);
    }
    return std::nullopt;
}

ClipId NullAudioDevice::loadClip(const std::filesystem::path& file) {
    if (!files::exists(file)) {
        Log::warning("sound file not found: " + file.string());
        return -1;
    }
    Clip c;
    c.file = file;
    c.length = wavLength(file).value_or(1.0f);
    // The id is the index in clips_, so it stays good until reset. Loading the same file twice
    // gives two ids.
    clips_.push_back(std::move(c));
    return ClipId(clips_.size() - 1);
}

float NullAudioDevice::clipLength(ClipId clip) const {
    return clip >= 0 && std::size_t(clip) < clips_.size() ? clips_[std::size_t(clip)].length : 0.0f;
}

VoiceId NullAudioDevice::createVoice() {
    // Ids count up and are not reused after destroyVoice, so a stale id cannot reach a newer voice
    // before reset.
    VoiceId id = nextVoice_++;
    voices_[id] = Voice{};
    return id;
}
void NullAudioDevice::destroyVoice(VoiceId id) {
    voices_.erase(id);
}
const NullAudioDevice::Voice* NullAudioDevice::voice(VoiceId id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}
NullAudioDevice::Voice* NullAudioDevice::voice(VoiceId id) {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}
void NullAudioDevice::setClip(VoiceId id, ClipId clip) {
    if (Voice* v = voice(id)) {
        v->clip = clip;
        v->playing = false;
        v->time = 0;
    }
}
ClipId NullAudioDevice::clip(VoiceId id) const {
    const Voice* v = voice(id);
    return v ? v->clip : -1;
}
void NullAudioDevice::play(VoiceId id) {
    Voice* v = voice(id);
    // clipLength is 0 for id -1 too, so this one test covers a voice with no clip, an unknown clip
    // and an empty WAV. None of them counts as a play.
    if (!v || clipLength(v->clip) <= 0) return;
    v->playing = true;
    v->time = 0;
    ++plays_;
}
void NullAudioDevice::stop(VoiceId id) {
    if (Voice* v = voice(id)) {
        v->playing = false;
        v->time = 0;
    }
}
bool NullAudioDevice::isPlaying(VoiceId id) const {
    const Voice* v = voice(id);
    return v && v->playing;
}
void NullAudioDevice::setVolume(VoiceId id, float volume) {
    // A NaN volume ends up as 0, since fmax returns its other argument.
    if (Voice* v = voice(id)) v->volume = std::fmin(std::fmax(volume, 0.0f), 1.0f);
}
float NullAudioDevice::volume(VoiceId id) const {
    const Voice* v = voice(id);
    return v ? v->volume : 0.0f;
}
void NullAudioDevice::setLoop(VoiceId id, bool loop) {
    if (Voice* v = voice(id)) v->loop = loop;
}
bool NullAudioDevice::loop(VoiceId id) const {
    const Voice* v = voice(id);
    return v && v->loop;
}
float NullAudioDevice::playbackTime(VoiceId id) const {
    const Voice* v = voice(id);
    return v ? v->time : 0.0f;
}

void NullAudioDevice::update(float dt) {
    for (auto& [id, v] : voices_) {
        if (!v.playing) continue;
        const float len = clipLength(v.clip);
        v.time += dt;
        // Same slack as the routine waits: a 1 s clip ends after exactly 30 frames of 1/30 s.
        if (v.time >= len - 1e-5f) {
            // A loop keeps the overshoot, so 1.05 s into a 1 s clip becomes 0.05 s. A clip that
            // ends stays at its full length until the next play, stop or setClip.
            if (v.loop && len > 0)
                v.time = std::fmod(v.time, len);
            else {
                v.playing = false;
                v.time = len;
            }
        }
    }
}

void NullAudioDevice::reset() {
    clips_.clear();
    voices_.clear();
    nextVoice_ = 1;
    plays_ = 0;
}

// --- Audio facade ------------------------------------------------------------------------

AudioDevice& Audio::device() {
    return Engine::current().audio();
}

namespace {
std::vector<std::filesystem::path>& extraRoots() {
    static std::vector<std::filesystem::path> roots;
    return roots;
}
const OnReset resetRoots{[] { extraRoots().clear(); }};
} // namespace

void Audio::addSearchRoot(const std::filesystem::path& root) {
    extraRoots().push_back(root);
}

std::optional<std::filesystem::path> Audio::locate(std::string_view assetPath) {
    // A leading "/" is dropped, because joining an absolute path to a root would replace the root.
    const std::filesystem::path rel = std::filesystem::path(assetPath).relative_path();
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    std::vector<std::filesystem::path> roots{Assets::root()};
    roots.insert(roots.end(), extraRoots().begin(), extraRoots().end());
    // The root counts before the extension: an ".ogg" under the assets root wins over a ".wav"
    // under an extra root.
    for (const auto& root : roots)
        for (const char* ext : {"", ".wav", ".ogg"}) {
            std::filesystem::path p = root / rel;
            p += ext;
            if (files::isFile(p)) return p;
        }
    return std::nullopt;
}

ClipId Audio::loadClip(std::string_view assetPath) {
    auto p = locate(assetPath);
    if (!p) {
        Log::warning("sound asset not found: " + std::string(assetPath));
        return -1;
    }
    return device().loadClip(*p);
}

} // namespace eng
