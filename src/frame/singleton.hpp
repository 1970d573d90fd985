#pragma once
// The shared singleton library. Plain objects get Singleton<T> (created on first access);
// components get SingletonMonoBehaviour<T> (the first one registered wins).
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/statics.hpp"

#include <memory>

namespace singleton_detail {
template <class T>
concept HasDispose = requires(T& t) {
    t.Dispose();
};
} // namespace singleton_detail

template <class T>
class Singleton {
public:
    // Created with its default constructor on first access.
    static T& Instance() {
        registerReset();
        auto& slot = storage();
        if (!slot) slot = std::make_unique<T>();
        return *slot;
    }
    static bool HasInstance() { return storage() != nullptr; }
    // Forgets the instance; the next access creates a new one.
    static void InstanceDispose() { storage().reset(); }

protected:
    static std::unique_ptr<T>& storage() {
        static std::unique_ptr<T> slot;
        return slot;
    }
    static void registerReset() {
        // Registered on first use so that every instantiation is reset with the rest of the statics.
        static eng::OnReset reset{[] { storage().reset(); }};
    }
};

template <class T>
class DisposableSingleton : public Singleton<T> {
public:
    static T& Instance() { return Singleton<T>::Instance(); }
    static bool HasInstance() { return Singleton<T>::HasInstance(); }
    // Gives the instance the chance to release what it holds before it is forgotten.
    static void InstanceDispose() {
        auto& slot = Singleton<T>::storage();
        if (!slot) return;
        if constexpr (singleton_detail::HasDispose<T>) slot->Dispose();
        slot.reset();
    }
};

// Base classes: `class Foo : public SingletonBase<Foo>` gives Foo::Instance() and friends.
template <class T>
class SingletonBase {
public:
    static T& Instance() { return Singleton<T>::Instance(); }
    static bool HasInstance() { return Singleton<T>::HasInstance(); }
    static void InstanceDispose() { Singleton<T>::InstanceDispose(); }
};

template <class T>
class DisposableSingletonBase {
public:
    static T& Instance() { return DisposableSingleton<T>::Instance(); }
    static bool HasInstance() { return DisposableSingleton<T>::HasInstance(); }
    static void InstanceDispose() { DisposableSingleton<T>::InstanceDispose(); }
};

// A component of which one instance is registered: the first created wins and later ones
// destroy their object at creation. Derived classes put their set-up in Initialize() and
// their tear-down in DestroyEvent() instead of overriding awake()/onDestroy().
template <class T>
class SingletonMonoBehaviour : public eng::Component {
public:
    static T* Instance() { return slot(); }
    static bool HasInstance() { return slot() != nullptr; }

    void awake() override {
        if (!slot()) {
            slot() = static_cast<T*>(this);
            if (ShouldDontDestroy()) object().keepAcrossScreens();
            Initialize();
        } else if (slot() != this) {
            object().destroy();
        }
    }
    void onDestroy() override {
        if (slot() != this) return;
        slot() = nullptr;
        DestroyEvent();
    }

protected:
    // Whether the object survives screen changes (it is detached from its screen).
    virtual bool ShouldDontDestroy() const { return true; }
    virtual void Initialize() {}
    virtual void DestroyEvent() {}

private:
    static T*& slot() {
        static T* registered = nullptr;
        static eng::OnReset reset{[] { registered = nullptr; }};
        return registered;
    }
};
