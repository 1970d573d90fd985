#pragma once
// The controller of "StatusView": loaded once from the action menu, afterwards shown and
// hidden. While it shows, the screens below it are paused.
#include "engine/base/action.hpp"
#include "frame/scene_controller.hpp"

class PlayerStatusView;

class PlayerViewController : public SceneController {
public:
    static constexpr const char* Myname = "StatusView";

    // Pauses the loaded screens and loads the view on top; `act` runs once it is up.
    static void Load(eng::Action act);

    void Loaded() override;
    void onEnable() override;
    void onDisable() override;

private:
    void Shown();
    PlayerStatusView* view_ = nullptr;
};
