// Waiting routines: C++20 coroutines that a Node owns and the engine resumes.
// A routine runs at once up to its first wait; it never runs on another thread.
#pragma once

#include <exception>
#include <utility>

#include "engine/Coroutine.h"

namespace stall {

enum class WaitKind { None, Seconds, NextFrame, NextFixedStep };

struct RoutinePromise;

// Move-only owner of one coroutine frame. Destroying it destroys the frame.
class Routine {
 public:
  using promise_type = RoutinePromise;
  using Handle = coro::coroutine_handle<RoutinePromise>;

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool Valid() const { return static_cast<bool>(handle_); }
  bool Done() const { return !handle_ || handle_.done(); }
  Handle Get() const { return handle_; }

 private:
  Handle handle_;
};

struct RoutinePromise {
  WaitKind waitKind = WaitKind::None;
  float waitSeconds = 0.0f;
  std::exception_ptr error;

  Routine get_return_object() { return Routine(Routine::Handle::from_promise(*this)); }
  coro::suspend_always initial_suspend() noexcept { return {}; }
  coro::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception() { error = std::current_exception(); }
};

// co_await WaitSeconds{1.5f}: resume in the first frame whose clock is at least 1.5 s later.
struct WaitSeconds {
  float seconds = 0.0f;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().waitKind = WaitKind::Seconds;
    h.promise().waitSeconds = seconds;
  }
  void await_resume() const noexcept {}
};

// co_await NextFrame{}: resume in the next frame's routine pass.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().waitKind = WaitKind::NextFrame; }
  void await_resume() const noexcept {}
};

// co_await NextFixedStep{}: resume after the next fixed step (0.02 s of simulated time).
struct NextFixedStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().waitKind = WaitKind::NextFixedStep; }
  void await_resume() const noexcept {}
};

}  // namespace stall
