#pragma once
// The back-log: every page and answer of the open character layer, oldest first, in a scrolled
// list that opens at its end.
#include "frame/scene_controller.hpp"

#include <string>
#include <vector>

namespace eng {
class Button;
class Object;
class ScrollList;
} // namespace eng

class EventModalLogController : public SceneController {
public:
    static constexpr const char* SceneName = "EventModalLog";
    static constexpr float EventLogTextWidthSize = 950;
    static constexpr float DefaultHeightSize = 50;

    eng::Object* content = nullptr;
    eng::Button* finishButton = nullptr;
    eng::ScrollList* scrollRect = nullptr;
    // The row template: child 0 shows the name, child 1 the speech.
    static constexpr const char* eventLogTextObj = "Prefab/EventLogText";
    std::vector<std::string> logArray;

    static void Load();
    void Loaded() override;
};
