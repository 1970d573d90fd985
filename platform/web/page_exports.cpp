// The functions the page's listeners call (exported to JavaScript by name). They reach the
// open backend; before it exists (or after) they do nothing.
#include "engine/ui/input.hpp"
#include "engine/ui/widgets/input_field.hpp"
#include "platform/web/canvas_renderer.hpp"
#include "platform/web/page_input.hpp"
#include "platform/web/web_backend.hpp"

#include <emscripten.h>

using eng::web::WebBackend;

namespace {

eng::web::PageInput* input() {
    return WebBackend::current() ? &WebBackend::current()->pageInput() : nullptr;
}

} // namespace

extern "C" {

// phase: 0 press, 1 move, 2 release; the position in canvas pixels.
EMSCRIPTEN_KEEPALIVE void kigyo_pointer(int phase, float x, float y) {
    if (!input() || phase < 0 || phase > 2) return;
    input()->pointer(static_cast<eng::PointerPhase>(phase), {x, y});
}

EMSCRIPTEN_KEEPALIVE void kigyo_text(const char* utf8) {
    if (input()) input()->push(eng::InputEvent::typed(utf8));
}

EMSCRIPTEN_KEEPALIVE void kigyo_composition(const char* utf8) {
    if (input()) input()->push(eng::InputEvent::composition(utf8));
}

// key: the order of eng::Key (Enter, Backspace, Escape, Tab, Left, Right).
EMSCRIPTEN_KEEPALIVE void kigyo_key(int key) {
    if (input() && key >= 0 && key <= int(eng::Key::Right))
        input()->push(eng::InputEvent::keyPress(eng::Key(key)));
}

EMSCRIPTEN_KEEPALIVE void kigyo_resized(float width, float height, float top, float right, float bottom,
                                        float left) {
    if (WebBackend::current()) WebBackend::current()->resized({width, height}, top, right, bottom, left);
}

// Whether a press at this canvas pixel would reach a text field: the page then focuses its own
// field inside the touch's handler, the only moment a phone shows its keyboard.
EMSCRIPTEN_KEEPALIVE int kigyo_field_at(float x, float y) {
    if (!input()) return 0;
    auto* field = dynamic_cast<eng::InputField*>(eng::Input::widgetAt(input()->toCanvasUnits({x, y})));
    return field && field->interactable() ? 1 : 0;
}

// The page lost its drawing or an image finished loading: draw the next frame even if unchanged.
EMSCRIPTEN_KEEPALIVE void kigyo_redraw() {
    if (WebBackend::current()) WebBackend::current()->canvasRenderer().redrawNext();
}
}
