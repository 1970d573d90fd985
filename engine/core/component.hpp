#pragma once
// eng::Component: behaviour attached to an object.
//
// Lifecycle (what the game's rules rely on):
//   awake()      when the component is added (then onEnable() if the object is active);
//   start()      once, before its first update, in the first frame in which the object is active
//                and the component enabled; components added during a frame start next frame;
//   update(dt)   every frame while enabled and active in the hierarchy, in creation order;
//   onEnable()   when it becomes enabled and active (setEnabled(true), the object shown);
//   onDisable()  when it stops being so (setEnabled(false), the object hidden, destroyed);
//   onDestroy()  at the end of the frame in which it or its object was destroyed.
// Hiding the object also stops the component's routines; they stay stopped until started again.
// Disabling the component (setEnabled(false)) stops update() but not its routines.
// An exception that leaves a hook is logged as an error and the frame goes on.
#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Object;
class World;
class Widget;
class Canvas;

class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void awake() {}
    virtual void start() {}
    // A component without its own update is found out at its first frame and not called again
    // (so an override must not call this base one).
    virtual void update(float dt) {
        (void)dt;
        inheritsUpdate_ = true;
    }
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    Object& object() const { return *object_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled and its object active in the hierarchy (and not destroyed).
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }

    // Removes this component at the end of the frame (gone for lookups at once).
    void destroy();
    bool destroyed() const { return !token_->alive; }

    // --- routines -------------------------------------------------------------------------
    // Schedules `routine` (first step in the next frame's routine phase). Started on a hidden
    // object it is kept stopped (with a warning) until started again by its handle.
    RoutineHandle startRoutine(Routine routine, std::string name = {});
    // Starts a stopped routine of this component again; it continues where it stood, not before
    // the next frame. Does nothing for a running or finished routine.
    RoutineHandle startRoutine(RoutineHandle stopped);
    // Pauses a routine of this component (it keeps its place; startRoutine(handle) resumes it).
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();
    // Ends a routine for good and frees it (its awaiters see it finished).
    void cancelRoutine(RoutineHandle handle);
    // Handles of this component's routines that have not finished, in start order.
    std::vector<RoutineHandle> routines() const;

    const std::shared_ptr<const detail::LifeToken> lifeToken() const { return token_; }

    // Cheap type tests for the engine's per-frame walks (no dynamic_cast).
    virtual Widget* asWidget() { return nullptr; }
    virtual Canvas* asCanvas() { return nullptr; }

private:
    friend class Object;
    friend class World;
    friend struct detail::RoutineRecord;
    friend class EngineAccess;

    Object* object_ = nullptr;
    bool enabled_ = true;
    bool started_ = false;
    bool enableNotified_ = false;     // onEnable delivered and onDisable not yet
    bool retired_ = false;            // onDestroy delivered; freed at the end of the frame
    bool inheritsUpdate_ = false;     // update() is this base's empty one
    std::uint64_t order_ = 0;         // creation order across the world
    std::uint64_t eligibleFrame_ = 0; // first frame in which start()/update() may run
    std::vector<std::uint64_t> routineIds_;
    std::shared_ptr<detail::LifeToken> token_;
};

} // namespace eng
