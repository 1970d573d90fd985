// The world's parts of a frame: starts, updates and the end-of-frame destruction.
#include "engine/core/detail/engine_state.hpp"
#include "engine/ui/canvas.hpp"

namespace eng {
using A = EngineAccess;

namespace detail {

// Hooks run inside these walks may add children or components, so walk by index.
void forSubtree(Object& o, const std::function<void(Object&)>& fn) {
    fn(o);
    for (std::size_t i = 0; i < o.children().size(); ++i)
        forSubtree(*o.children()[i], fn);
}

void markDestroyed(Object& root) {
    forSubtree(root, [](Object& o) {
        if (!o.destroyed()) {
            A::token(o)->alive = false;
            for (const auto& c : o.components())
                killRoutinesOf(*c);
        }
    });
}

void runStarts(Engine::Impl& e) {
    auto& pending = e.world.unstarted;
    const std::size_t n = pending.size();
    bool anyStarted = false;
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = pending[i];
        if (A::started(*c) || A::eligibleFrame(*c) > e.frame || !c->isActiveAndEnabled()) continue;
        A::started(*c) = true;
        anyStarted = true;
        guarded("start", *c, [&] { c->start(); });
    }
    if (anyStarted) std::erase_if(pending, [](Component* c) { return A::started(*c); });
}

void runUpdates(Engine::Impl& e, float dt) {
    auto& comps = e.world.updating;
    const std::size_t n = comps.size();
    bool anyInherited = false;
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = comps[i];
        if (!A::started(*c) || A::inheritsUpdate(*c) || !c->isActiveAndEnabled()) continue;
        guarded("update", *c, [&] { c->update(dt); });
        anyInherited = anyInherited || A::inheritsUpdate(*c);
    }
    if (anyInherited) std::erase_if(comps, [](Component* c) { return A::inheritsUpdate(*c); });
}

namespace {
void retireComponent(Component& c) {
    if (A::enableNotified(c)) {
        A::enableNotified(c) = false;
        guarded("onDisable", c, [&] { c.onDisable(); });
    }
    guarded("onDestroy", c, [&] { c.onDestroy(); });
}
} // namespace

namespace {
// Takes the components about to be freed out of the type index, and moves each scan position
// back by the freed components before it, as `components` is about to be compacted.
void dropFromTypeIndex(WorldState& w) {
    const auto freed = [](Component* c) { return A::retired(*c); };
    if (w.byType.empty()) return;
    std::vector<std::size_t> freedBefore(w.components.size() + 1, 0);
    for (std::size_t i = 0; i < w.components.size(); ++i)
        freedBefore[i + 1] = freedBefore[i] + (freed(w.components[i]) ? 1 : 0);
    for (auto& [type, index] : w.byType) {
        index.scanned -= freedBefore[index.scanned];
        std::erase_if(index.list, freed);
    }
}
} // namespace

void finishDestroys(Engine::Impl& e) {
    auto& w = e.world;
    if (w.destroyedObjects.empty() && w.destroyedComponents.empty()) return;
    std::vector<Object*> doneObjects; // each marked freed, so that nothing looks it up
    std::vector<Component*> ownComps; // destroyed on their own, in order
    auto retire = [&](Component* c) {
        if (A::retired(*c)) return;
        A::retired(*c) = true;
        retireComponent(*c);
    };
    // Hooks may destroy more; keep going until nothing new arrives.
    while (!w.destroyedObjects.empty() || !w.destroyedComponents.empty()) {
        auto objects = std::move(w.destroyedObjects);
        auto comps = std::move(w.destroyedComponents);
        w.destroyedObjects.clear();
        w.destroyedComponents.clear();
        for (Component* c : comps) {
            retire(c);
            ownComps.push_back(c);
        }
        for (Object* root : objects)
            forSubtree(*root, [&](Object& o) {
                if (A::freed(o)) return;
                A::freed(o) = true;
                doneObjects.push_back(&o);
                for (std::size_t i = 0; i < o.components().size(); ++i)
                    retire(o.components()[i].get());
            });
    }
    // Routine frames may hold pointers into these objects: free them first.
    compactRoutines(e);
    dropFromTypeIndex(w);
    std::erase_if(w.components, [](Component* c) { return A::retired(*c); });
    std::erase_if(w.unstarted, [](Component* c) { return A::retired(*c); });
    std::erase_if(w.updating, [](Component* c) { return A::retired(*c); });
    std::erase_if(w.canvases, [](Canvas* c) { return A::retired(*c); });
    // Components removed on their own leave their (surviving) object.
    for (Component* c : ownComps) {
        Object& o = c->object();
        if (!A::freed(o))
            std::erase_if(A::components(o),
                          [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    for (Object* o : doneObjects)
        if (A::parent(*o) && !A::freed(*A::parent(*o))) std::erase(A::children(*A::parent(*o)), o);
    std::erase_if(w.objects, [](const std::unique_ptr<Object>& o) { return A::freed(*o); });
}

void clearWorld(Engine::Impl& e) {
    auto& w = e.world;
    for (const auto& o : w.objects)
        A::token(*o)->alive = false;
    for (Component* c : w.components)
        A::token(*c)->alive = false;
    clearRoutines(e);
    w.components.clear();
    w.unstarted.clear();
    w.updating.clear();
    w.byType.clear();
    w.canvases.clear();
    w.destroyedObjects.clear();
    w.destroyedComponents.clear();
    // Children first is not needed: objects hold no ownership of each other.
    w.objects.clear();
    w.nextObjectId = 1;
    w.nextComponentOrder = 1;
    w.nextCanvasSerial = 1;
}

} // namespace detail
} // namespace eng
