#pragma once
// The settings screen "Config": the settings panel (ConfigEvents) and the save slot panel
// (SaveDataController) on one screen, loaded once by the menu bar and then shown and hidden.
// While it is shown the screens below pause and the map camera is off.
#include "frame/scene_controller.hpp"

namespace eng {
class Object;
}
class ConfigEvents;
class SaveDataController;

class ConfigSceneController : public SceneController {
public:
    static constexpr const char* Myname = "Config";

    // Hidden whenever the screen is shown.
    eng::Object* forcus = nullptr;

    void Loaded() override;
    void onEnable() override;
    void onDisable() override;

private:
    void Shown();
    void Wire();
    ConfigEvents* events_ = nullptr;
    SaveDataController* saves_ = nullptr;
    bool loaded_ = false;
};
