/*
 * Gathers reset functions from other files' static initialisers; the list is a function-local
 * static, so it exists before the first registration, whichever .cpp initialises first.
 */
#include "engine/core/statics.hpp"

#include <vector>

namespace eng {
namespace {
std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> list;
    return list;
}
} // namespace

OnReset::OnReset(std::function<void()> fn) {
    resets().push_back(std::move(fn));
}

void resetAll() {
    for (auto& fn : resets())
        fn();
}

} // namespace eng
