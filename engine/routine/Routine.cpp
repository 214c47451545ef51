/*
 * Drives coroutines in steps: StartRoutine hands the coroutine frame to one runner, which resumes
 * it at once and later from Step in the routine phase. At a co_await the awaiter writes into the
 * shared RoutineState what the routine waits for, and Step reads that to decide whether it is due.
 * A routine waiting for another is not polled; the target's Finish resumes it. Ending, being
 * stopped and losing the host all lead to Finish.
 */
#include "engine/routine/Routine.h"

#include <algorithm>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SingletonRegistry.h"

namespace islet {
namespace {

// Owns the running routines and resumes them in the engine's routine phase.
class RoutineRunner {
 public:
  static RoutineRunner& Instance() { return RegistryInstance(slot_); }

  RoutineRunner() {
    systemId_ = Engine::Instance().AddSystem(FramePhase::Routines, [this] { Step(); });
  }
  ~RoutineRunner() {
    if (Engine::Exists()) Engine::Instance().RemoveSystem(systemId_);
    auto all = std::move(running_);
    for (auto& s : all) Destroy(*s);
  }

  RoutineHandle Start(Behaviour* host, Routine r) {
    auto s = std::make_shared<RoutineState>();
    s->coro = r.Release();
    if (!s->coro) {
      s->done = true;
      return RoutineHandle(s);
    }
    // Must be set before the first Resume, because the awaiters reach the state through the
    // promise.
    s->coro.promise().state = s.get();
    s->self = s;
    s->host.Reset(host);
    s->hasHost = host != nullptr;
    running_.push_back(s);
    Resume(s);
    return RoutineHandle(s);
  }

  void Stop(const std::shared_ptr<RoutineState>& s) {
    if (!s || s->done) return;
    // A coroutine frame may not be destroyed while it executes, so a routine that stops itself is
    // only flagged; Resume finishes it at its next suspension.
    if (s->running) {
      s->stopRequested = true;
      return;
    }
    Finish(s);
  }

  void StopAll(const Behaviour* host) {
    auto snapshot = running_;
    // Stop erases from running_, hence the copy. The hasHost test keeps a null host from matching
    // unhosted routines.
    for (auto& s : snapshot)
      if (s->hasHost && s->host.Get() == host) Stop(s);
  }

  int Count() const { return static_cast<int>(running_.size()); }

 private:
  static inline RoutineRunner* slot_ = nullptr;

  static void Destroy(RoutineState& s) {
    if (!s.coro) return;
    Routine::Handle h = s.coro;
    s.coro = nullptr;
    h.promise().state = nullptr;
    h.destroy();
  }

  void Resume(const std::shared_ptr<RoutineState>& s) {
    if (s->done || !s->coro) return;
    s->wait = RoutineWait::None;
    s->running = true;
    s->coro.resume();
    s->running = false;
    if (s->coro.done() || s->stopRequested) Finish(s);
  }

  // Ends a routine: frees its frame, drops it from the list, resumes its waiters now.
  void Finish(const std::shared_ptr<RoutineState>& s) {
    if (s->done) return;
    // Set before the frame is destroyed, so a Stop or Finish reached from the destructor of one of
    // its locals returns at once.
    s->done = true;
    Destroy(*s);
    running_.erase(std::remove(running_.begin(), running_.end(), s), running_.end());
    auto waiters = std::move(s->waiters);
    for (auto& w : waiters)
      if (!w->done && w->wait == RoutineWait::Other) Resume(w);
  }

  void Step() {
    Engine& e = Engine::Instance();
    // Resumed routines may start or end others and change running_. The copy keeps the loop and
    // the states valid; routines started meanwhile wait for a later step.
    auto snapshot = running_;
    for (auto& s : snapshot) {
      if (s->done) continue;
      if (s->hasHost && !s->host) {
        Finish(s);
        continue;
      }
      // At most one resume per frame for timed and frame waits: suspended in frame 10, even
      // WaitSeconds{0} resumes in frame 11 at the earliest.
      if (e.FrameCount() <= s->suspendFrame) continue;
      switch (s->wait) {
        case RoutineWait::Frame: Resume(s); break;
        case RoutineWait::ScaledTime:
          // The small tolerance absorbs rounding in the summed times, which could otherwise cost
          // an extra frame.
          if (e.TimeSinceStart() + 1e-9 >= s->resumeAt) Resume(s);
          break;
        case RoutineWait::RealTime:
          if (e.UnscaledTimeSinceStart() + 1e-9 >= s->resumeAt) Resume(s);
          break;
        case RoutineWait::None:
        case RoutineWait::Other: break;
      }
    }
  }

  std::vector<std::shared_ptr<RoutineState>> running_;
  int systemId_ = 0;
};

RoutineState& StateOf(Routine::Handle h) { return *h.promise().state; }

}  // namespace

// The exception is logged and goes no further. The coroutine then reaches its final suspension, so
// Resume finishes it and its waiters continue as after a normal end.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("routine failed: ") + e.what());
  } catch (...) {
    Log::Error("routine failed");
  }
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();
}

bool RoutineHandle::IsDone() const { return !state_ || state_->done; }

void WaitSeconds::await_suspend(Routine::Handle h) const {
  RoutineState& s = StateOf(h);
  Engine& e = Engine::Instance();
  s.suspendFrame = e.FrameCount();
  s.wait = realtime ? RoutineWait::RealTime : RoutineWait::ScaledTime;
  s.resumeAt = (realtime ? e.UnscaledTimeSinceStart() : e.TimeSinceStart()) + seconds;
}

void NextFrame::await_suspend(Routine::Handle h) const {
  RoutineState& s = StateOf(h);
  s.suspendFrame = Engine::Instance().FrameCount();
  s.wait = RoutineWait::Frame;
}

void WaitFor::await_suspend(Routine::Handle h) const {
  RoutineState& s = StateOf(h);
  s.wait = RoutineWait::Other;
  // The waiter is stored as a shared pointer, taken from the weak self so that a state does not
  // own itself. The target is not null here, since await_ready lets a null one pass without
  // suspending.
  if (auto self = s.self.lock()) target->waiters.push_back(std::move(self));
}

RoutineHandle StartRoutine(Behaviour* host, Routine routine) {
  return RoutineRunner::Instance().Start(host, std::move(routine));
}

void StopRoutine(const RoutineHandle& handle) { RoutineRunner::Instance().Stop(handle.State()); }

void StopAllRoutines(const Behaviour* host) { RoutineRunner::Instance().StopAll(host); }

int RunningRoutineCount() { return RoutineRunner::Instance().Count(); }

}  // namespace islet
