#pragma once
// Whether a game window can be opened here (for `kigyo --can-open-window`): SDL's video
// subsystem starts on a driver that shows windows and reports at least one display. SDL's
// invisible drivers (offscreen, dummy) count only when SDL_VIDEODRIVER asks for them by name.
// Leaves SDL as it found it.
namespace eng::sdl {

bool canOpenWindow();

// Whether the running SDL video driver shows windows to a person, or was chosen explicitly.
bool visibleVideoDriver();

} // namespace eng::sdl
