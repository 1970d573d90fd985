#pragma once
// The application's root object: lives for the whole run and carries the screen stack and,
// under `common`, the sound manager.
#include "engine/core/component.hpp"

#include <vector>

namespace eng {
class Object;
}

class Root : public eng::Component {
public:
    // True from the start of the application until the first turn check is requested.
    static bool FirstAwake;

    // The object under which the sound manager is created (the child "Common").
    eng::Object* common = nullptr;
    // Diagnostic texts, hidden at start (the children of "Canvas/DebugTexts").
    std::vector<eng::Object*> debugTexts;

    void awake() override;
    void start() override;
};

// On the boot screen: activates `beforeRootObj` one frame after start.
class AwakeBeforeRoot : public eng::Component {
public:
    eng::Object* beforeRootObj = nullptr;
    void start() override;
};

// Loads the "Root" screen alone (everything else closes) at its first frame.
class BeforeRootScene : public eng::Component {
public:
    void start() override;
};
