#pragma once
// The main game screen "Game": brings the game's long-lived managers up in a fixed order.
#include "frame/scene_controller.hpp"

class GameController : public SceneController {
public:
    static constexpr const char* SceneName = "Game";

    // Loads "Game" alone (every other screen but the curtain closes).
    static void Load();

    void Loaded() override;
};
