#pragma once
// A reset engine on the headless backend: frames, files and time all need a backend.
#include "engine/core/engine.hpp"
#include "engine/core/statics.hpp"
#include "platform/headless/headless_backend.hpp"

inline void freshHeadlessEngine() {
    eng::resetAll();
    eng::Engine::current().init(eng::makeHeadlessBackend());
}
