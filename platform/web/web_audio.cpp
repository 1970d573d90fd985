/*
 * Keeps the state of clips and voices in the base device and mirrors changes to the page's script
 * under the same clip and voice numbers. The base's values are what the page is sent, so the two
 * sides agree.
 */
#include "platform/web/web_audio.hpp"

#include <emscripten.h>

namespace eng::web {

// clang-format off
EM_JS(void, kigyo_audio_load, (int clip, const char* file), {
    Module.kigyoPage.audio.load(clip, UTF8ToString(file));
});
EM_JS(void, kigyo_audio_play, (int voice, int clip, float volume, int loop), {
    Module.kigyoPage.audio.play(voice, clip, volume, loop != 0);
});
EM_JS(void, kigyo_audio_stop, (int voice), {
    Module.kigyoPage.audio.stop(voice);
});
EM_JS(void, kigyo_audio_volume, (int voice, float volume), {
    Module.kigyoPage.audio.volume(voice, volume);
});
EM_JS(void, kigyo_audio_stop_all, (), {
    Module.kigyoPage.audio.stopAll();
});
// clang-format on

ClipId WebAudioDevice::loadClip(const std::filesystem::path& file) {
    const ClipId id = NullAudioDevice::loadClip(file);
    // A negative id stands for no clip, so the page is given nothing to load.
    if (id >= 0) kigyo_audio_load(id, file.c_str());
    return id;
}

void WebAudioDevice::destroyVoice(VoiceId voice) {
    kigyo_audio_stop(voice);
    NullAudioDevice::destroyVoice(voice);
}

void WebAudioDevice::play(VoiceId voice) {
    NullAudioDevice::play(voice);
    // Clip, volume and loop are read back from the base; a voice without a clip starts nothing on
    // the page.
    if (clip(voice) >= 0) kigyo_audio_play(voice, clip(voice), volume(voice), loop(voice) ? 1 : 0);
}

void WebAudioDevice::stop(VoiceId voice) {
    NullAudioDevice::stop(voice);
    kigyo_audio_stop(voice);
}

void WebAudioDevice::setVolume(VoiceId voice, float v) {
    NullAudioDevice::setVolume(voice, v);
    // Sends the volume the base now holds rather than the argument, in case the two differ.
    kigyo_audio_volume(voice, volume(voice));
}

void WebAudioDevice::reset() {
    kigyo_audio_stop_all();
    NullAudioDevice::reset();
}

} // namespace eng::web
