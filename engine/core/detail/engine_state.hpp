#pragma once
// Internal state of the running engine, shared by the engine's own .cpp files. Not for the game.
#include "engine/core/engine.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/screens.hpp"

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace eng {

class Widget;
class InputField;

// The engine's own access to the private parts of objects and components.
class EngineAccess {
public:
    static std::shared_ptr<detail::LifeToken>& token(Object& o) { return o.token_; }
    static std::shared_ptr<detail::LifeToken>& token(Component& c) { return c.token_; }
    static std::vector<std::unique_ptr<Component>>& components(Object& o) { return o.components_; }
    static std::vector<Object*>& children(Object& o) { return o.children_; }
    static Object*& parent(Object& o) { return o.parent_; }
    static std::string& screen(Object& o) { return o.screen_; }
    static bool& freed(Object& o) { return o.freed_; }
    static bool& enableNotified(Component& c) { return c.enableNotified_; }
    static bool& started(Component& c) { return c.started_; }
    static bool& retired(Component& c) { return c.retired_; }
    static bool inheritsUpdate(const Component& c) { return c.inheritsUpdate_; }
    static std::uint64_t& eligibleFrame(Component& c) { return c.eligibleFrame_; }
    static std::vector<std::uint64_t>& routineIds(Component& c) { return c.routineIds_; }
    static std::shared_ptr<ScreenOperation::State>& state(ScreenOperation& op) { return op.state_; }
};

namespace detail {

enum class Phase { Idle, Screens, Input, Update, Routines, Audio, EndOfFrame, Draw };

struct RoutineRecord {
    enum class State { Running, Stopped, Done };
    std::uint64_t id = 0;
    Component* owner = nullptr;
    Routine::Handle root;
    Routine::Handle leaf;
    State state = State::Running;
    Wait wait;
    double waitStartGame = 0;
    double waitStartReal = 0;
    std::uint64_t notBefore = 0;
    std::string name;
};

struct Scheduler {
    std::vector<std::unique_ptr<RoutineRecord>> records; // start order
    std::unordered_map<std::uint64_t, RoutineRecord*> byId;
    std::uint64_t nextId = 1;
    RoutineRecord* running = nullptr;
    bool needsCompaction = false;
};

struct WorldState {
    std::vector<std::unique_ptr<Object>> objects; // creation order
    std::vector<Component*> components;           // creation order
    // The components not yet started, in creation order: the start phase walks these, not all.
    std::vector<Component*> unstarted;
    // The components that may have an update() of their own, in creation order: the update
    // phase walks these, and drops those found to have only the base's empty one.
    std::vector<Component*> updating;
    std::vector<Canvas*> canvases;               // creation order
    std::vector<Object*> destroyedObjects;       // roots of destroyed subtrees, awaiting the end of frame
    std::vector<Component*> destroyedComponents; // components destroyed on their own
    std::uint64_t nextObjectId = 1;
    std::uint64_t nextComponentOrder = 1;
    std::uint64_t nextCanvasSerial = 1;
    // World::findComponents by type. `components` grows only at its end, so each list is topped
    // up from where its scan stopped; a free takes the freed ones out of the lists.
    struct TypeIndex {
        std::size_t scanned = 0; // of `components`
        std::vector<Component*> list;
    };
    std::unordered_map<std::type_index, TypeIndex> byType;
};

// A screen's layout read once: a screen opened again is built from it while its text stays the
// same. The root's own fields are taken out of the body.
struct ParsedLayout {
    std::string text;
    Json body;
    std::optional<int> sortOrder;
    std::string rootName;
};

struct ScreenInstance {
    std::string name;
    Handle<Object> root;
};

struct ScreenState {
    std::vector<ScreenInstance> loaded;
    std::deque<std::shared_ptr<ScreenOperation::State>> pending;
    std::map<std::string, ControllerFactory> controllers;
    std::map<std::string, std::string> layouts;
    std::map<std::string, Layout::ComponentBuilder> builders; // registered by the game
    // Each screen's layout as last parsed, with the text it was parsed from.
    std::map<std::string, ParsedLayout> parsed;
};

struct InputState {
    std::vector<InputEvent> queue;
    std::map<int, Handle<Widget>> captured;
    std::map<int, Vec2> pressStart;
    Handle<InputField> focus;
    bool held = false;
    Vec2 position;
};

} // namespace detail

struct Engine::Impl {
    std::unique_ptr<Backend> backend;
    detail::WorldState world;
    detail::Scheduler scheduler;
    detail::ScreenState screens;
    detail::InputState input;
    detail::Phase phase = detail::Phase::Idle;
    std::uint64_t frame = 0;
    double time = 0;
    double unscaledTime = 0;
    float dt = 0;
    float unscaledDt = 0;
    float timeScale = 1;
    int targetFps = 30;
    bool multiTouch = true;
    bool fast = false;
    bool quit = false;
    bool resetPending = false;

    // The backend given to init(); using the engine without one is a fault of the caller.
    Backend& activeBackend();
    // The first frame in which something created now may start or run.
    std::uint64_t eligibleFrame() const { return phase == detail::Phase::Screens ? frame : frame + 1; }
};

namespace detail {
Engine::Impl& state();

// world_phases.cpp
// Calls fn for `o` and then, depth first, every object below it (also ones added meanwhile).
void forSubtree(Object& o, const std::function<void(Object&)>& fn);
void runStarts(Engine::Impl& e);
void runUpdates(Engine::Impl& e, float dt);
void finishDestroys(Engine::Impl& e);
void clearWorld(Engine::Impl& e);
void markDestroyed(Object& o);
// routine.cpp
void runRoutines(Engine::Impl& e);
void killRoutinesOf(Component& c);
void compactRoutines(Engine::Impl& e);
void clearRoutines(Engine::Impl& e);
// screens.cpp
void processScreenRequests(Engine::Impl& e);
void clearScreens(Engine::Impl& e);
// input.cpp
void processInput(Engine::Impl& e);
void clearInput(Engine::Impl& e);
// ui.cpp
void drawFrame(Engine::Impl& e);

// Runs fn, logging an exception as an error naming `what` and the component's object.
void guarded(const char* what, Component& c, const std::function<void()>& fn);

} // namespace detail
} // namespace eng
