#pragma once
#include <cstdint>

#include "engine/core/WallClock.h"

namespace islet::test {

// A manual wall clock that is the game's clock for the lifetime of the object; the system
// clock is back afterwards, so no later test reads a clock that is gone.
class ScopedClock : public ManualClock {
 public:
  explicit ScopedClock(int64_t startMs) : ManualClock(startMs) { Install(); }
  ~ScopedClock() { WallClock::SetSource(nullptr); }
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;
};

}  // namespace islet::test
