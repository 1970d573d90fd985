#pragma once
// The automation driver's "screenshot FILE" for a game running in the window.
namespace eng {
class Driver;
namespace sdl {
class SdlBackend;

void attachScreenshot(Driver& driver, SdlBackend& window);

} // namespace sdl
} // namespace eng
