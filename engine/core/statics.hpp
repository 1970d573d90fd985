#pragma once
// Class-wide state outlives screens, so every test (and a new game) must be able to put it
// all back. Each owner registers one reset function; resetAll() runs them in registration order.
#include <functional>

namespace eng {

void resetAll();

// Use at namespace scope in the owner's .cpp:  static eng::OnReset reset{[] { Foo::Instance = nullptr; }};
struct OnReset {
    explicit OnReset(std::function<void()> fn);
};

} // namespace eng
