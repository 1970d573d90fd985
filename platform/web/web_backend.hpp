#pragma once
// The browser backend: the 1080 x 1920 canvas drawn on the page's 2D canvas (letterboxed by
// the page), the first finger or the mouse as the pointer, text through a real text field of the
// page, Web Audio, the data folder on IndexedDB, and frames on the page's animation frames at
// the game's rate. Only one is open at a time; the page's callbacks reach it through current().
#include "engine/core/backend.hpp"

#include <functional>
#include <memory>

namespace eng::web {

class CanvasRenderer;
class CanvasFontMetrics;
class PageInput;
class PageClock;
class WebAudioDevice;

class WebBackend : public Backend {
public:
    WebBackend();
    ~WebBackend() override;
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    // The open backend, or nullptr.
    static WebBackend* current();

    Renderer& renderer() override;
    FontMetrics& fontMetrics() override;
    AudioDevice& audio() override;
    InputSource& input() override;
    FrameClock& clock() override;
    System& system() override;
    Vec2 screenSize() const override { return canvas_; }
    Rect safeArea() const override { return safeArea_; }
    void reset() override;

    // The page's canvas in pixels and the safe insets (top, right, bottom, left) in pixels.
    void resized(Vec2 canvasPixels, float top, float right, float bottom, float left);
    PageInput& pageInput() { return *input_; }
    CanvasRenderer& canvasRenderer() { return *renderer_; }

    // From now on runs `frame` on the page's animation frames whenever a game frame is due
    // (the browser owns the loop; this returns at once).
    void startFrames(std::function<void()> frame);
    // One animation frame of the page.
    void animationFrame(double nowMs);

private:
    std::unique_ptr<CanvasRenderer> renderer_;
    std::unique_ptr<CanvasFontMetrics> metrics_;
    std::unique_ptr<PageInput> input_;
    std::unique_ptr<WebAudioDevice> audio_;
    std::unique_ptr<PageClock> clock_;
    std::unique_ptr<System> system_;
    std::function<void()> frame_;
    Vec2 canvas_{kCanvasWidth, kCanvasHeight};
    Rect safeArea_{0, 0, kCanvasWidth, kCanvasHeight};
    bool editing_ = false;
};

} // namespace eng::web
