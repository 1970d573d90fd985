#pragma once
// The world of the running engine: creates objects and finds them.
// Lookups see only live objects (not destroyed); find and findWithTag only active ones.
// Order is creation order everywhere.
#include "engine/core/object.hpp"

#include <functional>
#include <string>
#include <string_view>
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

    // Calls fn for every live component in creation order; stops when fn returns false.
    static void forEachComponent(const std::function<bool(Component&)>& fn);
    // The first live component of type T on an active object, or nullptr.
    template <class T>
    static T* findComponent() {
        T* found = nullptr;
        forEachComponent([&](Component& c) {
            if (auto* t = dynamic_cast<T*>(&c); t && c.object().activeInHierarchy()) {
                found = t;
                return false;
            }
            return true;
        });
        return found;
    }
    template <class T>
    static std::vector<T*> findComponents() {
        std::vector<T*> out;
        forEachComponent([&](Component& c) {
            if (auto* t = dynamic_cast<T*>(&c); t && c.object().activeInHierarchy()) out.push_back(t);
            return true;
        });
        return out;
    }
};

} // namespace eng
