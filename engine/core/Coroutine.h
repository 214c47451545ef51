#pragma once
// C++20 coroutine support under one name. libc++ before 14 (emscripten 3.1.6) has it only
// as <experimental/coroutine>; the compiler accepts either.
#if __has_include(<coroutine>)
#include <coroutine>
namespace islet::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace islet::coro
#else
#include <experimental/coroutine>
namespace islet::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace islet::coro
#endif
