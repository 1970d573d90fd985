#pragma once
// The narrow set of interfaces a platform implements. Everything above them is the same code in
// a window, in the tests and in a headless run.
#include "engine/audio/audio.hpp"
#include "engine/base/geometry.hpp"
#include "engine/core/frame_clock.hpp"
#include "engine/io/system.hpp"
#include "engine/ui/font_metrics.hpp"
#include "engine/ui/input_source.hpp"
#include "engine/ui/renderer.hpp"

namespace eng {

class Backend {
public:
    virtual ~Backend() = default;
    virtual Renderer& renderer() = 0;
    virtual FontMetrics& fontMetrics() = 0;
    virtual AudioDevice& audio() = 0;
    virtual InputSource& input() = 0;
    virtual FrameClock& clock() = 0;
    // Files, places, local time and process facts: the only way the engine reaches the OS.
    virtual System& system() = 0;
    // Window (or virtual screen) size in pixels.
    virtual Vec2 screenSize() const { return {kCanvasWidth, kCanvasHeight}; }
    // The area free of notches and rounded corners, in canvas units.
    virtual Rect safeArea() const { return {0, 0, kCanvasWidth, kCanvasHeight}; }
    // Whether anyone looks at the frames; when not, the engine skips the drawing phase.
    virtual bool draws() const { return true; }
    // Puts the backend's own state back to a fresh start (Engine::reset calls it).
    virtual void reset() {}
};

} // namespace eng
