#pragma once
// Shutting SDL down once nothing of it runs any more (window, sound and the window check
// each start and stop their own subsystem).
namespace eng::sdl {

// SDL_Quit when no subsystem is left, then frees what SDL's D-Bus use left behind.
void quitSdlIfUnused();

} // namespace eng::sdl
