#pragma once
// Input routing. In each frame's input phase the backend's events and the programmatic ones
// queued here (in that order) are delivered:
//  - a press goes to the topmost raycast target under the point (canvas sort order, then
//    hierarchy order) and from there to the nearest widget that handles the pointer, which
//    captures it: its drags and release go to the same widget;
//  - a press anywhere but on the focused InputField ends that field's edit;
//  - text, composition and keys go to the focused InputField;
//  - while multi-touch is off (Engine::setMultiTouch(false)) pointers other than 0 are ignored.
// Calls made here between frames or during a frame take effect in the next input phase.
#include "engine/base/geometry.hpp"
#include "engine/ui/input_source.hpp"

#include <string_view>

namespace eng {

class Widget;
class InputField;

class Input {
public:
    // Press and release at one point, delivered in the same input phase.
    static void tap(float x, float y);
    static void press(float x, float y, int pointer = 0);
    static void drag(float x, float y, int pointer = 0);
    static void release(float x, float y, int pointer = 0);
    static void typeText(std::string_view utf8);
    static void setComposition(std::string_view utf8);
    static void key(Key k);
    static void post(const InputEvent& event);

    // What a press at `p` would reach now: the handling widget (nullptr when the point is
    // empty or the topmost target handles nothing).
    static Widget* widgetAt(Vec2 p);
    // The topmost raycast target at `p` itself.
    static Widget* raycast(Vec2 p);

    static InputField* focused();
    // Focuses a field (nullptr: none); the previously focused one ends its edit.
    static void setFocus(InputField* field);

    // Pointer 0 held down, and where it was last seen (for polling-style movement).
    static bool pointerHeld();
    static Vec2 pointerPosition();
};

} // namespace eng
