#pragma once
// Screens: named trees of objects built from a layout (assets/Screens/<Name>.json, or one
// registered in memory) plus the controller component registered for the name.
//
// Loading and unloading are asynchronous. A request made in frame N (or between frames N and
// N+1) is carried out at the start of frame N+1, before input: the screen's objects are created
// (the root object named <Name> with the controller, a "Canvas" child with an eng::Canvas) and
// the operation is done; they start and update in that frame. An unload destroys the screen's
// objects at the start of frame N+1 likewise. Requests are carried out in the order made.
//
// A screen with neither a registered controller nor a layout fails: the operation never
// completes and an error is logged. So does a layout that is not valid JSON of the layout form.
#include "engine/core/object.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// The progress of one load or unload request. Copyable; all copies see the same state.
class ScreenOperation {
public:
    ScreenOperation() = default;
    bool done() const;
    bool failed() const;
    const std::string& screen() const;
    bool isLoad() const;
    explicit operator bool() const { return bool(state_); }
    bool operator==(const ScreenOperation& o) const { return state_ == o.state_; }

    struct State;

private:
    friend class Screens;
    friend class EngineAccess;
    std::shared_ptr<State> state_;
};

// Adds the controller component to a screen's fresh root object.
using ControllerFactory = std::function<Component*(Object& root)>;

// What the game registers at start-up. Cleared by Engine::reset.
class ScreenRegistry {
public:
    static void registerController(const std::string& name, ControllerFactory factory);
    template <class T>
    static void registerController(const std::string& name) {
        registerController(name, [](Object& root) -> Component* { return root.addComponent<T>(); });
    }
    // A layout given as JSON text; it wins over the asset file (tests, generated screens).
    static void registerLayout(const std::string& name, std::string json);
    // Whether a controller or a layout (registered or as an asset) exists for the name.
    static bool known(const std::string& name);
    static bool hasController(const std::string& name);
    // The layout text for the name: registered, else assets "Screens/<Name>", else none.
    static std::optional<std::string> layoutText(const std::string& name);
};

class Screens {
public:
    static ScreenOperation loadAsync(const std::string& name);
    // Unloads the earliest loaded screen of that name. Unloading a name that is not loaded logs
    // a warning and completes at the next frame start with nothing removed.
    static ScreenOperation unloadAsync(const std::string& name);
    // Frees assets nothing uses any more (text assets are not cached; kept for the game's flow).
    static void unloadUnusedAssets();

    // Loaded screens in the order their loads completed.
    static std::vector<std::string> loaded();
    static bool isLoaded(const std::string& name);
    // The root object of the earliest loaded screen of that name, or nullptr.
    static Object* root(const std::string& name);
    // Requests not yet carried out (a failed load is not counted).
    static std::size_t pendingCount();
};

} // namespace eng
