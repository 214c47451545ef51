#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace islet {

struct RoutineState;

// A staged routine: a C++20 coroutine that returns Routine and suspends with
//   co_await WaitSeconds{s}       (scaled game time; WaitSeconds{s, true} for real time),
//   co_await NextFrame{}          (resumes next frame),
//   co_await WaitFor{handle}      (resumes when that routine ends; an ended one does not wait).
// A Routine does nothing until started with StartRoutine; the runner then owns it.
class Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;  // owned by the runner and by handles
    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  Handle Release() {
    Handle h = h_;
    h_ = nullptr;
    return h;
  }

 private:
  Handle h_ = nullptr;
};

// A handle to a started routine. Copies refer to the same routine; an empty handle reads as
// done.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
  bool IsDone() const;
  bool Valid() const { return state_ != nullptr; }
  const std::shared_ptr<RoutineState>& State() const { return state_; }
  bool operator==(const RoutineHandle& o) const { return state_ == o.state_; }

 private:
  std::shared_ptr<RoutineState> state_;
};

enum class RoutineWait { None, Frame, ScaledTime, RealTime, Other };

struct RoutineState {
  Routine::Handle coro = nullptr;
  Weak<Behaviour> host;
  bool hasHost = false;
  bool done = false;
  bool running = false;       // inside resume right now
  bool stopRequested = false; // stopped while running; destroyed once it suspends
  RoutineWait wait = RoutineWait::None;
  double resumeAt = 0;
  long long suspendFrame = 0;
  std::vector<std::shared_ptr<RoutineState>> waiters;
  std::weak_ptr<RoutineState> self;
};

struct WaitSeconds {
  float seconds;
  bool realtime = false;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Holds no ownership: the runner keeps a running routine alive. Keep the handle in a local
// (`RoutineHandle h = ...; co_await WaitFor{h};`) rather than a temporary inside the co_await
// expression, whose lifetime some compilers get wrong.
struct WaitFor {
  explicit WaitFor(const RoutineHandle& h) : target(h.State().get()) {}
  RoutineState* target;
  bool await_ready() const noexcept { return !target || target->done; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Starts `routine` on `host` and runs it at once up to its first suspension. The routine stops
// when the host is destroyed. A null host runs it unhosted (it lives until it ends or is
// stopped). Returns a handle for waiting and stopping.
RoutineHandle StartRoutine(Behaviour* host, Routine routine);
// Stops a routine; routines waiting on it resume as if it had ended. Stopping an ended or
// empty handle does nothing.
void StopRoutine(const RoutineHandle& handle);
// Stops every routine started on `host`.
void StopAllRoutines(const Behaviour* host);
// Routines alive now (for tests and benchmarks).
int RunningRoutineCount();

}  // namespace islet
