#pragma once
#include <cstdint>
#include <functional>

namespace islet {

// The wall clock (UTC). The game reads it for offline time and ad timers; tests and the
// simulator inject their own source so a run does not depend on the real date.
class WallClock {
 public:
  // Milliseconds since 1970-01-01T00:00:00Z.
  static int64_t NowMs();
  static double NowSeconds() { return static_cast<double>(NowMs()) / 1000.0; }
  // Replaces the source; an empty function restores the system clock.
  static void SetSource(std::function<int64_t()> msSource);
};

// A clock for tests and the simulator: a fixed start that moves only when told to.
class ManualClock {
 public:
  explicit ManualClock(int64_t startMs) : ms_(startMs) {}
  void Install();
  void AdvanceMs(int64_t ms) { ms_ += ms; }
  void AdvanceSeconds(double s) { ms_ += static_cast<int64_t>(s * 1000.0); }
  void SetMs(int64_t ms) { ms_ = ms; }
  int64_t Ms() const { return ms_; }

 private:
  int64_t ms_;
};

}  // namespace islet
