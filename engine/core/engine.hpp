#pragma once
// eng::Engine: owns the world, the screens, input, routines and the backend, and runs frames.
//
// One frame (step()):
//   1. frame time from the backend clock; frameCount, time, deltaTime advance;
//   2. screen requests made before this frame are carried out;
//   3. input events are routed;
//   4. start() of components that are due, then update(dt) of every enabled component on an
//      active object, both in creation order;
//   5. routines whose waits have ended, in the order they were started;
//   6. audio advances;
//   7. objects and components destroyed during the frame get onDisable/onDestroy and are freed;
//      then the frame's writes to the data folder are saved as one step (io/staged_writes.hpp);
//   8. drawing (canvases bottom to top).
// Anything requested during a frame (a screen load, a routine, an object) takes effect in a
// later frame as described in screens.hpp, routine.hpp and component.hpp.
//
// The game reaches the running engine through Engine::current(). The engine needs a backend:
// running a frame, or asking for the renderer, the font metrics, the audio device or the
// system before init() (or after a reset, which drops the backend) aborts with a message.
#include "engine/core/backend.hpp"

#include <cstdint>
#include <memory>

namespace eng {

class Engine {
public:
    static Engine& current();

    // Takes the backend and starts from a fresh state.
    void init(std::unique_ptr<Backend> backend);
    Backend& backend();
    bool hasBackend() const;

    // Runs exactly one frame.
    void step();
    // Runs `frames` frames.
    void run(int frames);

    // Frames completed (the frame being run, while inside step()).
    std::uint64_t frameCount() const;
    // Game time: sum of the scaled frame times so far.
    double time() const;
    double unscaledTime() const;
    // Scaled time of the current (or last) frame.
    float deltaTime() const;
    float unscaledDeltaTime() const;
    float timeScale() const;
    void setTimeScale(float scale);
    bool inFrame() const;

    int targetFrameRate() const;
    void setTargetFrameRate(int fps);
    bool multiTouch() const;
    void setMultiTouch(bool on);

    // Fast play (automation and simulation): the waits that exist only for the eye
    // (eng::eyeSeconds, eng::eyeFrame) end at once, so a fade or a text reveal runs every one
    // of its steps within the frame it starts in. Off after init() and reset().
    bool fast() const;
    void setFast(bool on);

    // Quit requested by the game or the backend (a window closed).
    void requestQuit();
    bool quitRequested() const;

    FontMetrics& fontMetrics();
    AudioDevice& audio();
    Renderer& renderer();
    // The door to the operating system (files, places, local time, process usage).
    System& system();

    // Back to a fresh state: every object, screen, routine, registration, queued input and
    // setting is dropped (without running hooks), and so is the backend: the engine cannot run
    // until init() is called again. Registered with eng::OnReset.
    // Called during a frame it takes effect at the end of that frame.
    static void reset();

    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    Engine();
    std::unique_ptr<Impl> impl_;
};

} // namespace eng
