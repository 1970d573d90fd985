#pragma once
// One-shot timers of the page, on the main thread (the browser build starts no threads).
#include <chrono>
#include <functional>

namespace eng::web {

void afterOnPage(std::chrono::milliseconds delay, std::function<void()> fn);

} // namespace eng::web
