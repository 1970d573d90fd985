#pragma once
// Weak handles to objects and components. Anything that may outlive what it points to (a
// continuation stored class-wide, a routine of another screen) holds a Handle and checks it.
// get() returns nullptr from the moment destroy() is called, although the memory itself lives
// until the end of that frame.
#include <memory>

namespace eng {

namespace detail {
struct LifeToken {
    bool alive = true;
};
} // namespace detail

// T is eng::Object or any component type.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* ptr) : ptr_(ptr), token_(ptr ? ptr->lifeToken() : nullptr) {}
    template <class U>
    Handle(const Handle<U>& other)
        : ptr_(other.get()), token_(other.get() ? other.get()->lifeToken() : nullptr) {}

    T* get() const { return token_ && token_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        ptr_ = nullptr;
        token_.reset();
    }
    // Same target (both empty or dead compare equal to each other only when they named the same thing).
    bool operator==(const Handle& o) const { return ptr_ == o.ptr_ && token_ == o.token_; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<const detail::LifeToken> token_;
};

} // namespace eng
