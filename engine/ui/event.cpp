/*
 * Writes a listener's error text to the log behind a prefix.
 */
#include "engine/ui/event.hpp"

#include "engine/base/log.hpp"

#include <string>

namespace eng::detail {

void logListenerError(const char* what) {
    Log::error(std::string("exception in an event listener: ") + what);
}

} // namespace eng::detail
