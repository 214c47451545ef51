/*
 * Reads the time from one replaceable process-wide source, falling back to the system clock while
 * that source is empty.
 */
#include "engine/core/WallClock.h"

#include <chrono>

namespace islet {
namespace {
std::function<int64_t()>& Source() {
  static std::function<int64_t()> src;
  return src;
}
}  // namespace

int64_t WallClock::NowMs() {
  if (auto& s = Source()) return s();
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void WallClock::SetSource(std::function<int64_t()> msSource) { Source() = std::move(msSource); }

// The source captures this, so the clock must outlive its installation.
void ManualClock::Install() {
  WallClock::SetSource([this] { return ms_; });
}

}  // namespace islet
