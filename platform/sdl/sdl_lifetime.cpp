#include "platform/sdl/sdl_lifetime.hpp"

#include <SDL.h>
#include <dlfcn.h>

namespace eng::sdl {

namespace {

// SDL 2.26 closes its D-Bus connections at SDL_Quit but leaves libdbus's own state allocated
// (later SDL versions can shut it down on quit, as done here). Nothing else in this program
// talks D-Bus, and libdbus starts afresh if SDL uses it again.
void shutDownDbus() {
    void* lib = dlopen("libdbus-1.so.3", RTLD_NOW | RTLD_NOLOAD);
    if (!lib) return;
    using Shutdown = void (*)();
    if (auto fn = reinterpret_cast<Shutdown>(dlsym(lib, "dbus_shutdown"))) fn();
    dlclose(lib);
}

} // namespace

void quitSdlIfUnused() {
    if (SDL_WasInit(0) != 0) return;
    SDL_Quit();
    shutDownDbus();
}

} // namespace eng::sdl
