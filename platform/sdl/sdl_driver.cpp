/*
 * Registers the "screenshot" hook, which answers with the window's result text; the hook holds the
 * window by reference, so the window must outlive it.
 */
#include "platform/sdl/sdl_driver.hpp"

#include "engine/automation/driver.hpp"
#include "platform/sdl/sdl_backend.hpp"

namespace eng::sdl {

void attachScreenshot(Driver& driver, SdlBackend& window) {
    driver.setHook("screenshot", [&window](const std::vector<std::string>& args) -> std::string {
        if (args.empty()) return "screenshot needs a file name";
        return window.screenshot(args.front());
    });
}

} // namespace eng::sdl
