/*
 * Owns the browser versions of the engine's devices and drives the game from animation frames. The
 * constructor registers the object in gCurrent, through which the page's calls reach it. After
 * startFrames, each browser callback leads to animationFrame, which runs the stored game frame
 * only when the clock says one is due. A resize updates the pointer mapping and the safe area
 * together.
 */
#include "platform/web/web_backend.hpp"

#include "engine/ui/input.hpp"
#include "engine/ui/letterbox.hpp"
#include "platform/web/browser_system.hpp"
#include "platform/web/canvas_font_metrics.hpp"
#include "platform/web/canvas_renderer.hpp"
#include "platform/web/page_clock.hpp"
#include "platform/web/page_input.hpp"
#include "platform/web/web_audio.hpp"

#include <algorithm>
#include <emscripten/html5.h>

namespace eng::web {

namespace {

WebBackend* gCurrent = nullptr;

// clang-format off
EM_JS(void, kigyo_text_field, (int editing), {
    Module.kigyoPage.textField(editing != 0);
});
// clang-format on

EM_BOOL onAnimationFrame(double nowMs, void* data) {
    auto* backend = static_cast<WebBackend*>(data);
    // The pointer may belong to a destroyed backend, so it is compared before it is used;
    // returning EM_FALSE ends that backend's loop.
    if (backend != gCurrent) return EM_FALSE;
    backend->animationFrame(nowMs);
    return EM_TRUE;
}

} // namespace

WebBackend::WebBackend()
    : renderer_(std::make_unique<CanvasRenderer>()), metrics_(std::make_unique<CanvasFontMetrics>()),
      input_(std::make_unique<PageInput>()), audio_(std::make_unique<WebAudioDevice>()),
      clock_(std::make_unique<PageClock>()), system_(std::make_unique<BrowserSystem>()) {
    gCurrent = this;
}

WebBackend::~WebBackend() {
    if (gCurrent == this) gCurrent = nullptr;
}

WebBackend* WebBackend::current() {
    return gCurrent;
}

Renderer& WebBackend::renderer() {
    return *renderer_;
}
FontMetrics& WebBackend::fontMetrics() {
    return *metrics_;
}
AudioDevice& WebBackend::audio() {
    return *audio_;
}
InputSource& WebBackend::input() {
    return *input_;
}
FrameClock& WebBackend::clock() {
    return *clock_;
}
System& WebBackend::system() {
    return *system_;
}

void WebBackend::reset() {
    audio_->reset();
    input_->reset();
    clock_->setTargetFrameRate(30);
    renderer_->redrawNext();
}

void WebBackend::resized(Vec2 canvasPixels, float top, float right, float bottom, float left) {
    canvas_ = canvasPixels;
    input_->setCanvasSize(canvasPixels);
    // The insets are the page's; the safe area is what of the canvas lies inside them.
    const Letterbox box = Letterbox::fit(canvasPixels.x, canvasPixels.y);
    const Vec2 a = box.toCanvas({left, top});
    const Vec2 b = box.toCanvas({canvasPixels.x - right, canvasPixels.y - bottom});
    // A corner that falls outside the canvas, such as x = -20 in a letterbox bar, is moved to the
    // nearest edge.
    const float x0 = std::clamp(a.x, 0.0f, kCanvasWidth), y0 = std::clamp(a.y, 0.0f, kCanvasHeight);
    // The lower limits x0 and y0 keep the width and height from going negative when the insets
    // overlap.
    const float x1 = std::clamp(b.x, x0, kCanvasWidth), y1 = std::clamp(b.y, y0, kCanvasHeight);
    safeArea_ = {x0, y0, x1 - x0, y1 - y0};
    renderer_->redrawNext();
}

void WebBackend::startFrames(std::function<void()> frame) {
    frame_ = std::move(frame);
    emscripten_request_animation_frame_loop(onAnimationFrame, this);
}

void WebBackend::animationFrame(double nowMs) {
    // Time is counted from the clock's last beginFrame. At 30 frames a second the limit is about
    // 29.3 ms, so a 60 Hz page skips the frame at 16.7 ms and runs the one at 33.3 ms.
    if (!frame_ || !clock_->due(nowMs)) return;
    clock_->setMeasured(true);
    frame_();
    clock_->setMeasured(false);
    // The page's own text field follows the game's focus (a phone's keyboard with it).
    const bool editing = Input::focused() != nullptr;
    // The page is told only when the focus state changes, not on every frame.
    if (editing != editing_) kigyo_text_field(editing ? 1 : 0);
    editing_ = editing;
}

} // namespace eng::web
