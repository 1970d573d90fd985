/*
 * Passes the question on to the current engine's System.
 */
#include "engine/io/process_usage.hpp"

#include "engine/core/engine.hpp"

namespace eng {

ProcessUsage processUsage() {
    return Engine::current().system().processUsage();
}

} // namespace eng
