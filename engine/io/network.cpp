/*
 * Keeps one atomic flag that starts true and that the OnReset function sets back to true.
 */
#include "engine/io/network.hpp"

#include "engine/core/statics.hpp"

#include <atomic>

namespace eng {
namespace {
std::atomic<bool> online{true};
OnReset reset{[] { online = true; }};
} // namespace

bool Network::reachable() {
    return online.load();
}

void Network::setReachable(bool on) {
    online = on;
}

} // namespace eng
