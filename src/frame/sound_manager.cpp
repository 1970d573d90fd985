/*
 * Plays music through one looping voice and gives each effect a voice of its own that lives until
 * it stops playing. The volumes come from the stored settings in awake, which must run before a
 * request since it also creates the music voice. RequestSE loads clips into a cache and adds
 * players to seSource; update removes those that have ended.
 */
#include "frame/sound_manager.hpp"

#include "engine/base/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/statics.hpp"
#include "engine/core/world.hpp"
#include "frame/prefs_utility.hpp"

#include <algorithm>

SoundManager* SoundManager::Instance = nullptr;

namespace {
eng::OnReset reset{[] { SoundManager::Instance = nullptr; }};

// The settings screen expects both keys after the first start: reading with a default stores it.
float storedVolume(const char* key) {
    // Clamped because the store may hold a value out of range: 1.5 gives 1, -0.2 gives 0.
    return std::clamp(PrefsUtility::GetFloat(key, 1.0f), 0.0f, 1.0f);
}
} // namespace

std::string_view SoundManager::Name(BGM bgm) {
    switch (bgm) {
    case BGM::TitleBgm:
        return "TitleBgm";
    case BGM::MapBgm:
        return "MapBgm";
    case BGM::ClearBgm:
        return "ClearBgm";
    default:
        return "None";
    }
}

std::string_view SoundManager::Name(SE se) {
    switch (se) {
    case SE::Button:
        return "Button";
    case SE::TextRead:
        return "TextRead";
    case SE::AtherGameOver:
        return "AtherGameOver";
    case SE::Clear:
        return "Clear";
    default:
        return "None";
    }
}

void SoundManager::Create(eng::Object* parent) {
    if (Instance) {
        // A second call keeps the voices and cached clips and changes just the parent.
        Instance->object().setParent(parent);
        eng::Log::info("既にSoundは生成されてたけどホンマに変更するんか？\nええで。了解オレンジ！");
        return;
    }
    eng::World::create("Sound", parent).addComponent<SoundManager>();
}

void SoundManager::awake() {
    Instance = this;
    BgmVolume = storedVolume(PrefsKey::BgmVolume);
    SeVolume = storedVolume(PrefsKey::SeVolume);
    auto& audio = eng::Audio::device();
    bgmSource = audio.createVoice();
    audio.setLoop(bgmSource, true);
    audio.setVolume(bgmSource, BgmVolume);
}

void SoundManager::update(float) {
    auto& audio = eng::Audio::device();
    seDeleteSource.clear();
    // Ended players are collected first, since erasing from seSource inside a loop over it would
    // invalidate the loop's iterators.
    for (const auto& player : seSource)
        if (!audio.isPlaying(player.voice)) seDeleteSource.push_back(player);
    for (const auto& player : seDeleteSource) {
        std::erase_if(seSource, [&](const SePlayer& p) { return p.voice == player.voice; });
        audio.destroyVoice(player.voice);
    }
    seDeleteSource.clear();
}

void SoundManager::onDestroy() {
    auto& audio = eng::Audio::device();
    for (const auto& player : seSource)
        audio.destroyVoice(player.voice);
    seSource.clear();
    if (bgmSource >= 0) audio.destroyVoice(bgmSource);
    bgmSource = -1;
    // A newer manager may have put itself in Instance by now; that one must stay registered.
    if (Instance == this) Instance = nullptr;
}

void SoundManager::RequestBGM(BGM bgm) {
    // Asking for the current track again lets it run on instead of restarting it.
    if (bgm == beginBgm) return;
    // None is recorded too, so the track played before a stop can be requested again.
    beginBgm = bgm;
    auto& audio = eng::Audio::device();
    if (bgm == BGM::None) {
        audio.stop(bgmSource);
        return;
    }
    const eng::ClipId clip = eng::Audio::loadClip("Sound/BGM/" + std::string(Name(bgm)));
    audio.setClip(bgmSource, clip);
    audio.setVolume(bgmSource, BgmVolume);
    if (clip >= 0) audio.play(bgmSource);
}

void SoundManager::RequestSE(SE se) {
    const std::string name(Name(se));
    auto& audio = eng::Audio::device();
    // A request for an effect still in seSource is dropped. The substring test works as an
    // equality test for the present names, as none contains another; a new name such as "ClearAll"
    // would block "Clear" while it plays.
    for (const auto& player : seSource)
        if (player.name.find(name) != std::string::npos) return;
    LoadSound("SE", name);
    const eng::ClipId clip = soundClip[name];
    if (clip < 0) return;
    const eng::VoiceId voice = audio.createVoice();
    audio.setClip(voice, clip);
    audio.setVolume(voice, SeVolume);
    audio.setLoop(voice, false);
    audio.play(voice);
    seSource.push_back({name, voice});
}

void SoundManager::LoadSound(const std::string& soundPath, const std::string& name) {
    // The key is the bare name, so names must differ between folders. A negative id is kept as
    // well, so a failed load is not tried again.
    if (soundClip.contains(name)) return;
    soundClip[name] = eng::Audio::loadClip("Sound/" + soundPath + "/" + name);
}

// beginBgm stays as it is, so after PlayingBgm(false) the same track comes back through
// PlayingBgm(true), not through RequestBGM.
void SoundManager::PlayingBgm(bool flg) {
    auto& audio = eng::Audio::device();
    if (flg)
        audio.play(bgmSource);
    else
        audio.stop(bgmSource);
}

void SoundManager::PlayingSe(bool flg) {
    auto& audio = eng::Audio::device();
    for (const auto& player : seSource)
        if (flg)
            audio.play(player.voice);
        else
            audio.stop(player.voice);
}

void SoundManager::PlayingAllSound(bool flg) {
    PlayingBgm(flg);
    PlayingSe(flg);
}

void SoundManager::SetBgmVolume(float volume) {
    BgmVolume = volume;
    eng::Audio::device().setVolume(bgmSource, volume);
}
