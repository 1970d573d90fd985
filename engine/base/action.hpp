#pragma once
// Continuations: what to run when a window, script, chapter or fade is over.
#include <functional>

namespace eng {

using Action = std::function<void()>;

} // namespace eng
