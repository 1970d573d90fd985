#include "platform/sdl/can_open_window.hpp"
#include "platform/sdl/sdl_lifetime.hpp"

#include <SDL.h>

#include <string>

// LeakSanitizer reads this in sanitizer builds (it is here because every program with the window
// backend links this file). libdbus, which SDL uses for the input method and thread priorities,
// keeps the read buffer of a failed session-bus autolaunch (no bus under Xvfb) until exit;
// nothing of ours holds or can free it.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace eng::sdl {

bool visibleVideoDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    const std::string name = driver;
    if (name != "offscreen" && name != "dummy" && name != "evdev") return true;
    // SDL falls back to these when there is no display; a user who names one means it.
    const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
    return wanted && std::string(wanted).find(name) != std::string::npos;
}

bool canOpenWindow() {
    const bool wasRunning = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    if (!wasRunning && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const bool ok = visibleVideoDriver() && SDL_GetNumVideoDisplays() > 0;
    if (!wasRunning) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        quitSdlIfUnused();
    }
    return ok;
}

} // namespace eng::sdl
