#pragma once
// The layer behind the event and choice windows: the figures of the player and of the other
// person over a town or company background, and the back-log of everything said while it is
// open. It can outlive single events (survivalFlg), so a turn's chain of events shares it.
#include "engine/base/action.hpp"
#include "frame/scene_controller.hpp"

#include <deque>
#include <string>

namespace eng {
class Object;
}

class EventCharacterModalController : public SceneController {
public:
    // Which figures the layer shows.
    enum class PEOPLE_NUM { None = 0, User = 1, Chara = 2, All = 3 };

    static constexpr const char* sceneName = "EventCharacterModal";

    eng::Object* playerObj = nullptr;
    eng::Object* charaObj = nullptr;
    eng::Object* fieldObj = nullptr;
    eng::Object* companyObj = nullptr;

    // Keep the layer open when an event finishes; only a forced close (Unload(true)) closes it.
    static bool survivalFlg;
    // The layer is open or being opened.
    static bool ThisActive;
    static PEOPLE_NUM peopleNum;
    // The back-log of the open layer: speaker, speech, speaker, speech, ... Emptied when the
    // layer opens and when it closes.
    static std::deque<std::string> LogQueueData;

    // Opens the layer showing `people`, then calls `act`. When it is already open, calls `act`
    // at once and changes nothing (its figures and back-log stay).
    static void Load(PEOPLE_NUM people, eng::Action act);
    // Closes the layer; while survivalFlg is set only a forced close does.
    static void Unload(bool compulsionEnd);
    // A page of the script at `eventPath` is shown, said by `speaker` (as shown; empty for the
    // narrator), who is the player or not: the place follows the script, the speaker's figure
    // appears (whoever the layer was opened with) and the listener's is dimmed.
    static void ShowPage(const std::string& eventPath, const std::string& speaker, bool playerSpeaks);

    void Loaded() override;

private:
    void ShowPlace(const std::string& eventPath);

    void onDestroy() override;
};
