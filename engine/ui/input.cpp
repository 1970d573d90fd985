/*
 * Queues programmatic input and delivers it, together with the backend's events, once per
 * processInput call. Pointer events go through a hit test on press; the widget found is captured
 * per pointer and receives the later drags and the release. Text, composition and keys go to the
 * focused field. Queue, captures, press positions and focus all live in the engine's input state,
 * and widgets are held there by handles that are checked before use.
 */
#include "engine/ui/input.hpp"

#include "engine/core/detail/engine_state.hpp"
#include "engine/ui/detail/ui_walk.hpp"
#include "engine/ui/widgets/input_field.hpp"
#include "engine/ui/widgets/scroll_list.hpp"

namespace eng {

void Input::tap(float x, float y) {
    post(InputEvent::press({x, y}));
    post(InputEvent::release({x, y}));
}
void Input::press(float x, float y, int pointer) {
    post(InputEvent::press({x, y}, pointer));
}
void Input::drag(float x, float y, int pointer) {
    post(InputEvent::drag({x, y}, pointer));
}
void Input::release(float x, float y, int pointer) {
    post(InputEvent::release({x, y}, pointer));
}
void Input::typeText(std::string_view utf8) {
    post(InputEvent::typed(std::string(utf8)));
}
void Input::setComposition(std::string_view utf8) {
    post(InputEvent::composition(std::string(utf8)));
}
void Input::key(Key k) {
    post(InputEvent::keyPress(k));
}
void Input::post(const InputEvent& event) {
    detail::state().input.queue.push_back(event);
}

Widget* Input::raycast(Vec2 p) {
    return detail::raycastItems(detail::visibleItems(), p);
}

Widget* Input::widgetAt(Vec2 p) {
    return detail::handlerFor(raycast(p));
}

// A field that is inactive or disabled counts as no focus, but its handle stays, so it is focused
// again once it is active.
InputField* Input::focused() {
    InputField* f = detail::state().input.focus.get();
    return f && f->isActiveAndEnabled() ? f : nullptr;
}

void Input::setFocus(InputField* field) {
    auto& in = detail::state().input;
    InputField* old = in.focus.get();
    // Focusing the same field again must not end its edit.
    if (old == field) return;
    if (old) old->blur();
    // Stored after blur, so the new field stands whatever blur did to the focus.
    in.focus = Handle<InputField>(field);
}

bool Input::pointerHeld() {
    return detail::state().input.held;
}
Vec2 Input::pointerPosition() {
    return detail::state().input.position;
}

namespace detail {
namespace {

// A press on a row of a scroll list that travels far enough becomes a scroll of that list.
ScrollList* scrollTakeover(Widget& w, Vec2 start, Vec2 now) {
    if (w.asScrollList()) return nullptr;
    // Measured from the press, not from the previous drag, so slow movement adds up.
    if ((now - start).length() < ScrollList::kDragThreshold) return nullptr;
    // The search starts at the parent.
    Object* parent = w.object().parent();
    ScrollList* list = parent ? parent->getComponentInParent<ScrollList>() : nullptr;
    return list && list->isActiveAndEnabled() ? list : nullptr;
}

void pointer(Engine::Impl& e, const PointerEvent& ev) {
    auto& in = e.input;
    if (!e.multiTouch && ev.pointer != 0) return;
    // Tracked even when the pointer hits no widget, for code that polls.
    if (ev.pointer == 0) {
        in.position = ev.position;
        in.held = ev.phase != PointerPhase::Release;
    }
    switch (ev.phase) {
    case PointerPhase::Press: {
        Widget* target = Input::widgetAt(ev.position);
        // The old edit ends before the pressed widget reacts.
        if (InputField* f = in.focus.get(); f && target != f) f->blur();
        in.pressStart[ev.pointer] = ev.position;
        if (target) {
            in.captured[ev.pointer] = Handle<Widget>(target);
            target->pointerDown(ev);
        } else {
            // A press on empty space drops any older capture, so its drags reach nobody.
            in.captured.erase(ev.pointer);
        }
        break;
    }
    case PointerPhase::Drag: {
        auto it = in.captured.find(ev.pointer);
        if (it == in.captured.end()) break;
        Widget* w = it->second.get();
        if (!w || !w->isActiveAndEnabled()) break;
        if (ScrollList* list = scrollTakeover(*w, in.pressStart[ev.pointer], ev.position)) {
            // The row is cancelled and the list gets a press at the original point before the
            // current drag. Pressed at y 300 and now at 260, it sees the full 40 units of travel.
            w->pointerCancel();
            it->second = Handle<Widget>(list);
            list->pointerDown(InputEvent::press(in.pressStart[ev.pointer], ev.pointer).pointer);
            w = list;
        }
        w->pointerDrag(ev);
        break;
    }
    case PointerPhase::Release: {
        auto it = in.captured.find(ev.pointer);
        if (it == in.captured.end()) break;
        Widget* w = it->second.get();
        // Erased before pointerUp, so the capture ends even if the widget is gone.
        in.captured.erase(it);
        if (!w || !w->isActiveAndEnabled()) break;
        w->pointerUp(ev, Input::widgetAt(ev.position) == w);
        break;
    }
    }
}

} // namespace

void processInput(Engine::Impl& e) {
    std::vector<InputEvent> events;
    e.activeBackend().input().poll(events);
    // Taken out of the state first: events that handlers post during the loop wait for the next
    // call.
    auto queued = std::move(e.input.queue);
    e.input.queue.clear();
    events.insert(events.end(), queued.begin(), queued.end());
    for (const InputEvent& ev : events) {
        // Read anew for each event, since an earlier one in the same batch may have moved the
        // focus.
        InputField* field = Input::focused();
        switch (ev.kind) {
        case InputEvent::Kind::Pointer:
            pointer(e, ev.pointer);
            break;
        case InputEvent::Kind::Text:
            if (field) field->insertText(ev.text);
            break;
        case InputEvent::Kind::Composition:
            if (field) field->setComposition(ev.text);
            break;
        case InputEvent::Kind::Key:
            // Tab, Left and Right have no effect here.
            if (!field) break;
            if (ev.key == Key::Enter || ev.key == Key::Escape)
                field->blur();
            else if (ev.key == Key::Backspace)
                field->backspace();
            break;
        case InputEvent::Kind::Quit:
            e.quit = true;
            break;
        }
    }
}

// Drops queued events, captures and focus together, without calling blur on the focused field.
void clearInput(Engine::Impl& e) {
    e.input = InputState{};
}

} // namespace detail
} // namespace eng
