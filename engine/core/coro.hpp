#pragma once
// The one place that includes the coroutine header, so the rest of the code base does not
// depend on how the standard library spells it.
#include <coroutine>

namespace eng {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
} // namespace eng
