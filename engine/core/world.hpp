#pragma once
// The world of the running engine: creates objects and finds them.
// Lookups see only live objects (not destroyed); find and findWithTag only active ones.
// Order is creation order everywhere.
#include "engine/core/object.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace eng {

class World {
public:
    // A new active object under `parent` (nullptr: a root belonging to no screen).
    static Object& create(std::string name, Object* parent = nullptr);
    // The first live object that is active in the hierarchy and has this name, or nullptr.
    static Object* find(std::string_view name);
    // Every live object active in the hierarchy with this tag.
    static std::vector<Object*> findWithTag(std::string_view tag);
    // Live root objects (active or not).
    static std::vector<Object*> roots();
    // Number of live objects.
    static std::size_t objectCount();

    // The first live component of type T on an active object, or nullptr.
    template <class T>
    static T* findComponent() {
        for (Component* c : ofType(typeid(T), &is<T>))
            if (shown(*c)) return static_cast<T*>(c);
        return nullptr;
    }
    // Every live component of type T on an active object.
    template <class T>
    static std::vector<T*> findComponents() {
        std::vector<T*> out;
        for (Component* c : ofType(typeid(T), &is<T>))
            if (shown(*c)) out.push_back(static_cast<T*>(c));
        return out;
    }

private:
    template <class T>
    static bool is(const Component& c) {
        return dynamic_cast<const T*>(&c) != nullptr;
    }
    // The components for which `matches` holds, remembered by type so that the world is not
    // searched again until it changes; destroyed ones may still be among them.
    static const std::vector<Component*>& ofType(std::type_index type, bool (*matches)(const Component&));
    static bool shown(const Component& c);
};

} // namespace eng
