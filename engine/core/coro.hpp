#pragma once
// The one place that includes the coroutine header, so the rest of the code base does not
// depend on how the standard library spells it (clang 14's libc++, used for the browser build,
// still keeps it under experimental/).
#if __has_include(<coroutine>)
#include <coroutine>
namespace eng::coro_std {
using namespace std;
}
#else
#include <experimental/coroutine>
namespace eng::coro_std {
using namespace std::experimental;
}
#endif

namespace eng {
using coro_std::coroutine_handle;
using coro_std::noop_coroutine;
using coro_std::suspend_always;
using coro_std::suspend_never;
} // namespace eng
