/*
 * Drains SDL's event queue and turns it into engine input events in canvas units. Each poll first
 * tells the input method where the focused field is, then passes every queued event through
 * translate, which appends to the caller's list. The held mouse button, the finger table and the
 * current composition carry over between events and decide which later ones count: a drag or
 * release needs an earlier press, and a key press is dropped while a composition is open. Redraw
 * and lost-texture events leave through the callbacks instead of the list.
 */
#include "platform/sdl/sdl_input.hpp"

#include "engine/io/carrier.hpp"
#include "engine/ui/input.hpp"
#include "engine/ui/widgets/input_field.hpp"

#include <SDL.h>

#include <cmath>

#include <set>

namespace eng::sdl {

SdlInput::SdlInput(SDL_Window* window) : window_(window) {}

// Scales window points to drawable pixels first, because the letterbox is fitted in pixels. With a
// 540 x 960 window and a 1080 x 1920 drawable, sx and sy are 2, so point (270, 480) becomes pixel
// (540, 960) before the letterbox maps it to the canvas.
Vec2 SdlInput::toCanvas(float windowX, float windowY) const {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_Renderer* r = SDL_GetRenderer(window_);
    // With no usable renderer size, points are taken as pixels and both factors become 1.
    if (!r || SDL_GetRendererOutputSize(r, &pw, &ph) != 0 || pw <= 0) {
        pw = ww;
        ph = wh;
    }
    // Window points and drawable pixels differ on high-density screens.
    const float sx = ww > 0 ? float(pw) / float(ww) : 1.0f;
    const float sy = wh > 0 ? float(ph) / float(wh) : 1.0f;
    return Letterbox::fit(float(pw), float(ph)).toCanvas({windowX * sx, windowY * sy});
}

// A known finger keeps its number; a new one gets the lowest number not in use. With fingers on 0
// and 1, lifting the first frees 0, and the next finger down takes 0 while the other stays 1. The
// caller stores the result in fingers_.
int SdlInput::pointerFor(std::int64_t finger) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second.first;
    std::set<int> used;
    for (const auto& [id, p] : fingers_)
        used.insert(p.first);
    int pointer = 0;
    while (used.count(pointer))
        ++pointer;
    return pointer;
}

// Releases go out at the last known positions, since no pointer event supplies a new one. Clearing
// the state afterwards makes a late real release find nothing held, so it is not reported twice.
void SdlInput::releaseAll(std::vector<InputEvent>& out) {
    if (mouseHeld_) out.push_back(InputEvent::release(mouseAt_, 0));
    mouseHeld_ = false;
    for (const auto& [id, p] : fingers_)
        out.push_back(InputEvent::release(p.second, p.first));
    fingers_.clear();
}

// Unlike releaseAll this sends no release events. Emptying imeRect_ makes the next focused field's
// place be reported again, and emptying the composition lets the editing keys through.
void SdlInput::reset() {
    imeRect_ = {};
    mouseHeld_ = false;
    fingers_.clear();
    composition_.clear();
}

void SdlInput::translate(const SDL_Event& e, std::vector<InputEvent>& out) {
    switch (e.type) {
    case SDL_QUIT:
        out.push_back(InputEvent::quit());
        break;
    case SDL_MOUSEBUTTONDOWN:
        // SDL also reports touches as mouse events under this id; without the check a finger would
        // press twice, once here and once as a finger.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        mouseHeld_ = true;
        mouseAt_ = toCanvas(float(e.button.x), float(e.button.y));
        out.push_back(InputEvent::press(mouseAt_, 0));
        break;
    case SDL_MOUSEMOTION:
        // Motion without a held button is dropped, so the engine sees drags but no hovering.
        if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseHeld_) break;
        mouseAt_ = toCanvas(float(e.motion.x), float(e.motion.y));
        out.push_back(InputEvent::drag(mouseAt_, 0));
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseHeld_) break;
        mouseHeld_ = false;
        mouseAt_ = toCanvas(float(e.button.x), float(e.button.y));
        out.push_back(InputEvent::release(mouseAt_, 0));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Touch positions are fractions of the window.
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        // A touch at x 0.5 in a window 540 points wide is point 270, which toCanvas then handles
        // like a mouse position.
        const Vec2 p = toCanvas(e.tfinger.x * float(ww), e.tfinger.y * float(wh));
        const std::int64_t id = e.tfinger.fingerId;
        if (e.type == SDL_FINGERDOWN) {
            const int pointer = pointerFor(id);
            fingers_[id] = {pointer, p};
            out.push_back(InputEvent::press(p, pointer));
        } else if (auto it = fingers_.find(id); it != fingers_.end()) {
            // Copied out because the erase below invalidates the iterator before the release is
            // built.
            const int pointer = it->second.first;
            if (e.type == SDL_FINGERMOTION) {
                it->second.second = p;
                out.push_back(InputEvent::drag(p, pointer));
            } else {
                fingers_.erase(it);
                out.push_back(InputEvent::release(p, pointer));
            }
        }
        break;
    }
    case SDL_TEXTINPUT:
        // Committed text ends the composition, so the key events that follow reach the field
        // again.
        composition_.clear();
        out.push_back(InputEvent::typed(e.text.text));
        break;
    case SDL_TEXTEDITING:
        // An empty string here also means that nothing is being composed any more, which reopens
        // the key handling below.
        composition_ = e.edit.text;
        out.push_back(InputEvent::composition(composition_));
        break;
    case SDL_TEXTEDITING_EXT:
        // Long compositions arrive here (SDL_HINT_IME_SUPPORT_EXTENDED_TEXT); the text is ours to free.
        composition_ = e.editExt.text ? e.editExt.text : "";
        out.push_back(InputEvent::composition(composition_));
        break;
    case SDL_KEYDOWN: {
        // While the input method composes, these keys edit the composition, not the field.
        if (!composition_.empty()) break;
        switch (e.key.keysym.sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            out.push_back(InputEvent::keyPress(Key::Enter));
            break;
        case SDLK_BACKSPACE:
            out.push_back(InputEvent::keyPress(Key::Backspace));
            break;
        case SDLK_ESCAPE:
            out.push_back(InputEvent::keyPress(Key::Escape));
            break;
        case SDLK_TAB:
            out.push_back(InputEvent::keyPress(Key::Tab));
            break;
        case SDLK_LEFT:
            out.push_back(InputEvent::keyPress(Key::Left));
            break;
        case SDLK_RIGHT:
            out.push_back(InputEvent::keyPress(Key::Right));
            break;
        default:
            break;
        }
        break;
    }
    case SDL_WINDOWEVENT:
        // A button held while the window loses focus may never see its release: let go now, so
        // no widget stays captured.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
            e.window.event == SDL_WINDOWEVENT_HIDDEN)
            releaseAll(out);
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) {
            if (onRedrawNeeded) onRedrawNeeded();
        }
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        if (onTexturesLost) onTexturesLost();
        break;
    default:
        break;
    }
}

// The input method shows its candidates next to the field being edited.
void SdlInput::placeCandidateWindow() {
    const InputField* field = Input::focused();
    if (!field) return;
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_Renderer* r = SDL_GetRenderer(window_);
    // Without valid sizes there is no scale to convert with, so the input method keeps the last
    // rectangle it was given.
    if (!r || SDL_GetRendererOutputSize(r, &pw, &ph) != 0 || pw <= 0 || ww <= 0) return;
    const Rect px = Letterbox::fit(float(pw), float(ph)).toWindow(field->screenRect());
    // The letterbox yields pixels but SDL wants window points: 540 points over 1080 pixels gives
    // 0.5, so a field at pixel 200 is reported at 100.
    const float k = float(ww) / float(pw);
    const Rect points{px.x * k, px.y * k, px.width * k, px.height * k};
    // This runs at every poll, so SDL is told only when the field has moved or changed size.
    if (points == imeRect_) return;
    imeRect_ = points;
    SDL_Rect rect{int(std::lround(points.x)), int(std::lround(points.y)), int(std::lround(points.width)),
                  int(std::lround(points.height))};
    SDL_SetTextInputRect(&rect);
}

void SdlInput::poll(std::vector<InputEvent>& out) {
    placeCandidateWindow();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        translate(e, out);
        // Freed here and not in translate, which merely copies the text, so whoever feeds
        // translate a synthetic event still owns its string.
        if (e.type == SDL_TEXTEDITING_EXT) SDL_free(e.editExt.text);
        // SDL hands over ownership of the dropped path, so it is freed once the call has used it.
        // Translate adds no input event for a drop.
        if (e.type == SDL_DROPFILE && e.drop.file) {
            Carry::dropped(e.drop.file);
            SDL_free(e.drop.file);
        }
    }
}

} // namespace eng::sdl
