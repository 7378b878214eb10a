// The one place that knows where the coroutine library lives.
// Emscripten's libc++ only ships <experimental/coroutine>.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace stall::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace stall::coro
#else
#include <experimental/coroutine>
namespace stall::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace stall::coro
#endif
