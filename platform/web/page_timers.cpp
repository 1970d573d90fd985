/*
 * Runs a function once after a delay: a heap copy travels through the browser's timeout as a plain
 * pointer, and fire takes ownership of it, runs it and frees it.
 */
#include "platform/web/page_timers.hpp"

#include "engine/base/guarded.hpp"

#include <emscripten/eventloop.h>

namespace eng::web {

namespace {

void fire(void* data) {
    std::unique_ptr<std::function<void()>> fn(static_cast<std::function<void()>*>(data));
    guarded("a page timer", *fn);
}

} // namespace

void afterOnPage(std::chrono::milliseconds delay, std::function<void()> fn) {
    emscripten_set_timeout(fire, double(delay.count()), new std::function<void()>(std::move(fn)));
}

} // namespace eng::web
