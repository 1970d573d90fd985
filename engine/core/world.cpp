/*
 * Creates objects and answers lookups by walking the engine's one object list, which grows at the
 * end, so a first match is the oldest one. Destroyed objects stay in that list until the
 * end-of-frame destruction takes them out, which is why each lookup filters on destroyed().
 * Component lookups go through an index per type that is brought up to date on demand.
 */
#include "engine/core/world.hpp"

#include "engine/core/detail/engine_state.hpp"

namespace eng {

Object& World::create(std::string name, Object* parent) {
    Engine::Impl& e = detail::state();
    auto owned = std::make_unique<Object>(Object::Key{}, e.world.nextObjectId++, std::move(name));
    Object& o = *owned;
    e.world.objects.push_back(std::move(owned));
    if (parent) {
        o.parent_ = parent;
        parent->children_.push_back(&o);
        o.screen_ = parent->screen_;
        // A child made under an already destroyed parent is marked as well, or lookups would
        // return an object whose parent is about to be freed.
        if (parent->destroyed()) detail::markDestroyed(o);
    }
    return o;
}

Object* World::find(std::string_view name) {
    for (const auto& o : detail::state().world.objects)
        if (!o->destroyed() && o->name() == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<Object*> World::findWithTag(std::string_view tag) {
    std::vector<Object*> out;
    for (const auto& o : detail::state().world.objects)
        if (!o->destroyed() && o->tag() == tag && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

std::vector<Object*> World::roots() {
    std::vector<Object*> out;
    for (const auto& o : detail::state().world.objects)
        if (!o->destroyed() && !o->parent()) out.push_back(o.get());
    return out;
}

std::size_t World::objectCount() {
    std::size_t n = 0;
    for (const auto& o : detail::state().world.objects)
        if (!o->destroyed()) ++n;
    return n;
}

const std::vector<Component*>& World::ofType(std::type_index type, bool (*matches)(const Component&)) {
    auto& w = detail::state().world;
    auto& index = w.byType[type];
    // Tests only the components added since the last call for this type: with scanned at 5 and 8
    // components, just 5, 6 and 7.
    for (; index.scanned < w.components.size(); ++index.scanned)
        if (matches(*w.components[index.scanned])) index.list.push_back(w.components[index.scanned]);
    return index.list;
}

bool World::shown(const Component& c) {
    return !c.destroyed() && !c.object().destroyed() && c.object().activeInHierarchy();
}

} // namespace eng
