#pragma once
// One looping music track and short effects, each effect at most once at a time. Created once
// under the root object at start-up and kept for the whole run.
#include "engine/audio/audio.hpp"
#include "engine/core/component.hpp"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Object;
}

class SoundManager : public eng::Component {
public:
    enum class BGM { None = -1, TitleBgm = 0, MapBgm = 1, ClearBgm = 2, BgmNum = 3 };
    // AtherGameOver ("After"): the effect of the result screen after a game over.
    enum class SE { Button = 0, TextRead = 1, AtherGameOver = 2, Clear = 3, SeNum = 4 };

    // An effect player, named after its effect.
    struct SePlayer {
        std::string name;
        eng::VoiceId voice = -1;
    };

    static SoundManager* Instance;

    float BgmVolume = 1.0f;
    // Applies to effects started afterwards.
    float SeVolume = 1.0f;
    eng::VoiceId bgmSource = -1;
    BGM beginBgm = BGM::None;
    std::map<std::string, eng::ClipId> soundClip;
    std::vector<SePlayer> seSource;
    std::vector<SePlayer> seDeleteSource;

    // Creates the object "Sound" under `parent`, or moves the existing manager there.
    static void Create(eng::Object* parent);

    void awake() override;
    void update(float dt) override;
    void onDestroy() override;

    void RequestBGM(BGM bgm);
    void RequestSE(SE se);
    void LoadSound(const std::string& soundPath, const std::string& name);
    void PlayingBgm(bool flg);
    void PlayingSe(bool flg);
    void PlayingAllSound(bool flg);
    void SetBgmVolume(float volume);

    static std::string_view Name(BGM bgm);
    static std::string_view Name(SE se);
};
