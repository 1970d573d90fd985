#pragma once
// Stepping the running engine in tests: a number of frames, or until a condition holds.
#include <functional>

namespace kigyo::test {

void stepFrames(int frames = 1);
// Steps until `done` holds; false if it still does not after `limit` frames.
bool stepUntil(const std::function<bool()>& done, int limit);
// The same, tapping every speech page that waits for a tap on the way.
bool tapPagesUntil(const std::function<bool()>& done, int limit);

} // namespace kigyo::test
