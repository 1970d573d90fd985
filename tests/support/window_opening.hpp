#pragma once
// Opening a game window in tests. The virtual X server shared by the whole parallel test run
// (sanitizer builds included) now and then refuses a connection for a moment under load; the
// drawing is what the window tests are about, so opening is tried for a few seconds.
#include "platform/sdl/sdl_backend.hpp"

#include <chrono>
#include <memory>
#include <thread>

namespace kigyo::test {

inline std::unique_ptr<eng::sdl::SdlBackend> openWindowPatiently(const eng::sdl::WindowOptions& options) {
    std::unique_ptr<eng::sdl::SdlBackend> backend;
    for (int attempt = 0; attempt < 12 && !backend; ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(250 * attempt));
        backend = eng::sdl::SdlBackend::open(options);
    }
    return backend;
}

} // namespace kigyo::test
