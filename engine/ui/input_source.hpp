#pragma once
// Raw input from a backend: pointer events already mapped to reference-canvas units, text typed
// on the keyboard (after the input method), the input method's composition, and keys.
#include "engine/base/geometry.hpp"

#include <string>
#include <utility>
#include <vector>

namespace eng {

enum class PointerPhase { Press, Drag, Release };

struct PointerEvent {
    PointerPhase phase = PointerPhase::Press;
    int pointer = 0; // finger or mouse button; only 0 is used while multi-touch is off
    Vec2 position;
};

enum class Key { Enter, Backspace, Escape, Tab, Left, Right };

struct InputEvent {
    enum class Kind { Pointer, Text, Composition, Key, Quit };
    Kind kind = Kind::Pointer;
    PointerEvent pointer; // Pointer
    std::string text;     // Text: committed UTF-8; Composition: the current pre-edit string
    Key key = Key::Enter; // Key

    static InputEvent pointerEvent(PointerPhase phase, Vec2 p, int pointer) {
        InputEvent e;
        e.pointer.phase = phase;
        e.pointer.pointer = pointer;
        e.pointer.position = p;
        return e;
    }
    static InputEvent press(Vec2 p, int pointer = 0) { return pointerEvent(PointerPhase::Press, p, pointer); }
    static InputEvent drag(Vec2 p, int pointer = 0) { return pointerEvent(PointerPhase::Drag, p, pointer); }
    static InputEvent release(Vec2 p, int pointer = 0) {
        return pointerEvent(PointerPhase::Release, p, pointer);
    }
    static InputEvent typed(std::string utf8) { return textEvent(Kind::Text, std::move(utf8)); }
    static InputEvent composition(std::string utf8) { return textEvent(Kind::Composition, std::move(utf8)); }
    static InputEvent keyPress(Key k) {
        InputEvent e;
        e.kind = Kind::Key;
        e.key = k;
        return e;
    }
    static InputEvent quit() {
        InputEvent e;
        e.kind = Kind::Quit;
        return e;
    }

private:
    static InputEvent textEvent(Kind kind, std::string text) {
        InputEvent e;
        e.kind = kind;
        e.text = std::move(text);
        return e;
    }
};

class InputSource {
public:
    virtual ~InputSource() = default;
    // Appends the events that arrived since the last poll, oldest first.
    virtual void poll(std::vector<InputEvent>& out) = 0;
};

} // namespace eng
