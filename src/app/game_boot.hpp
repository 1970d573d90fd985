#pragma once
// How the program (and the whole-game tests) start the game: register the game's screens and
// layout components with the engine, then open the boot screen.
class GameBoot {
public:
    static constexpr const char* BootScene = "Boot";

    // Set by --offline: Start makes the network count as unreachable.
    static bool Offline;

    // Every screen controller and layout component of the game. Engine::reset drops them, so
    // this runs again after each reset.
    static void RegisterScreens();
    // Checks the stored settings' ranges, runs RegisterScreens, then opens the boot screen,
    // which brings up "Root" and the splash.
    static void Start();
};
