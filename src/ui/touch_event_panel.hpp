#pragma once
// The tap state of the full-screen panels of modal windows: the windows read Touch to learn
// that the player tapped, and reset it. A press also stops the avatar's walk.
#include "engine/core/component.hpp"

class TouchEventPanel : public eng::Component {
public:
    enum TouchState { Non = 0, Touched = 1, Drag = 2, Up = 3 };

    static TouchState Touch;

    // Listens to the eng::TapPanel on the same object (if there is one).
    void awake() override;

    static void OnPress();
    static void OnRelease();
    static void OnDrag();
};
