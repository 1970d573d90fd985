/*
 * Drives the game loop from a single engine object, made on first use, whose state detail::state()
 * hands to the rest of the engine. step() takes the frame time from the backend clock, moves the
 * phase through the stages of work and returns it to Idle at the end. The phase decides when a new
 * component may first start, and whether a reset runs at once or waits for the frame to finish.
 * init() has to supply a backend before the first step.
 */
#include "engine/core/engine.hpp"

#include "engine/base/log.hpp"
#include "engine/core/detail/engine_state.hpp"
#include "engine/core/statics.hpp"
#include "engine/io/staged_writes.hpp"

#include <cmath>

namespace eng {
namespace {

// Never destroyed: at exit, components' destructors must not run after the statics they use
// (the log, the game's managers) are gone.
Engine*& instance() {
    static Engine* engine = nullptr;
    return engine;
}

// Leaves the backend in place: init() has just stored a new one, while the resets that must drop
// it do so themselves afterwards.
void resetImpl(Engine::Impl& e) {
    detail::clearInput(e);
    detail::clearScreens(e);
    detail::clearWorld(e);
    detail::clearRoutines(e);
    e.frame = 0;
    e.time = e.unscaledTime = 0;
    e.dt = e.unscaledDt = 0;
    e.timeScale = 1;
    e.targetFps = 30;
    e.multiTouch = true;
    e.fast = false;
    e.quit = false;
    e.resetPending = false;
    if (e.backend) {
        e.backend->reset();
        e.backend->audio().reset();
        e.backend->clock().setTargetFrameRate(30);
    }
}

const OnReset resetEngine{[] { Engine::reset(); }};

} // namespace

Backend& Engine::Impl::activeBackend() {
    if (!backend)
        Log::fatal("the engine was used without a backend: call Engine::current().init(backend) first "
                   "(and again after eng::resetAll(), which drops it)");
    return *backend;
}

namespace detail {
Engine::Impl& state() {
    return Engine::current().impl();
}

// Catches whatever the hook throws, so one failing component does not end the frame. The component
// must already be attached, since the error text reads its object's name.
void guarded(const char* what, Component& c, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& ex) {
        Log::error(std::string("exception in ") + what + " of '" + c.object().name() + "': " + ex.what());
    } catch (...) {
        Log::error(std::string("exception in ") + what + " of '" + c.object().name() + "'");
    }
}
} // namespace detail

Engine::Engine() : impl_(std::make_unique<Impl>()) {}

Engine::~Engine() {
    detail::clearInput(*impl_);
    detail::clearScreens(*impl_);
    detail::clearWorld(*impl_);
    detail::clearRoutines(*impl_);
}

Engine& Engine::current() {
    Engine*& e = instance();
    if (!e) e = new Engine();
    return *e;
}

void Engine::init(std::unique_ptr<Backend> backend) {
    impl_->backend = std::move(backend);
    // Runs after the new backend is stored, so that this backend is the one reset and given the
    // target of 30.
    resetImpl(*impl_);
}

Backend& Engine::backend() {
    return impl_->activeBackend();
}
System& Engine::system() {
    return impl_->activeBackend().system();
}
bool Engine::hasBackend() const {
    return bool(impl_->backend);
}

void Engine::reset() {
    Engine& e = current();
    if (e.impl_->phase != detail::Phase::Idle) {
        // The running frame still uses the world and the backend, so the request is only noted
        // here and step() carries it out once the phase is Idle.
        e.impl_->resetPending = true;
        return;
    }
    resetImpl(*e.impl_);
    // A fresh engine has no backend: a test's window or files do not leak into the next test.
    e.impl_->backend.reset();
}

void Engine::step() {
    Impl& e = *impl_;
    if (e.phase != detail::Phase::Idle) {
        Log::error("Engine::step called inside a frame; ignored");
        return;
    }
    Backend& b = e.activeBackend();
    float raw = b.clock().beginFrame();
    // The negated test also catches NaN, which fails every comparison. A negative, NaN or infinite
    // time becomes 0, and the frame still runs with no time passing.
    if (!(raw >= 0) || !std::isfinite(raw)) raw = 0;
    e.frame += 1;
    e.unscaledDt = raw;
    // With raw 0.04 and a time scale of 0.5, dt is 0.02 while unscaledDt stays 0.04.
    e.dt = raw * e.timeScale;
    e.unscaledTime += e.unscaledDt;
    e.time += e.dt;

    // Impl::eligibleFrame() reads this phase: in frame 7 a component attached during Screens gets
    // 7 and can start in the same frame, while one attached in a later phase gets 8.
    e.phase = detail::Phase::Screens;
    detail::processScreenRequests(e);
    e.phase = detail::Phase::Input;
    detail::processInput(e);
    e.phase = detail::Phase::Update;
    detail::runStarts(e);
    detail::runUpdates(e, e.dt);
    e.phase = detail::Phase::Routines;
    detail::runRoutines(e);
    e.phase = detail::Phase::Audio;
    b.audio().update(e.dt);
    e.phase = detail::Phase::EndOfFrame;
    detail::finishDestroys(e);
    detail::compactRoutines(e);
    // What the frame changed is saved as one step.
    StagedWrites::endOfFrame();
    e.phase = detail::Phase::Draw;
    detail::drawFrame(e);
    b.clock().endFrame();
    e.phase = detail::Phase::Idle;
    // Comes last because dropping the backend leaves b dangling.
    if (e.resetPending) {
        resetImpl(e);
        e.backend.reset();
    }
}

void Engine::run(int frames) {
    for (int i = 0; i < frames; ++i)
        step();
}

std::uint64_t Engine::frameCount() const {
    return impl_->frame;
}
double Engine::time() const {
    return impl_->time;
}
double Engine::unscaledTime() const {
    return impl_->unscaledTime;
}
float Engine::deltaTime() const {
    return impl_->dt;
}
float Engine::unscaledDeltaTime() const {
    return impl_->unscaledDt;
}
float Engine::timeScale() const {
    return impl_->timeScale;
}
void Engine::setTimeScale(float scale) {
    // Zero is accepted and freezes game time while unscaled time runs on. A negative, infinite or
    // NaN scale falls back to 1.
    impl_->timeScale = scale >= 0 && std::isfinite(scale) ? scale : 1.0f;
}
bool Engine::inFrame() const {
    return impl_->phase != detail::Phase::Idle;
}
int Engine::targetFrameRate() const {
    return impl_->targetFps;
}
void Engine::setTargetFrameRate(int fps) {
    impl_->targetFps = fps;
    impl_->activeBackend().clock().setTargetFrameRate(fps);
}
bool Engine::multiTouch() const {
    return impl_->multiTouch;
}
void Engine::setMultiTouch(bool on) {
    impl_->multiTouch = on;
}
bool Engine::fast() const {
    return impl_->fast;
}
void Engine::setFast(bool on) {
    impl_->fast = on;
}
void Engine::requestQuit() {
    impl_->quit = true;
}
bool Engine::quitRequested() const {
    return impl_->quit;
}
FontMetrics& Engine::fontMetrics() {
    return impl_->activeBackend().fontMetrics();
}
AudioDevice& Engine::audio() {
    return impl_->activeBackend().audio();
}
Renderer& Engine::renderer() {
    return impl_->activeBackend().renderer();
}

} // namespace eng
