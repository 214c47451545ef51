/*
 * Stamps each event with its game time, keeps the line, then prints and flushes it unless quiet.
 */
#include "app/Timeline.h"

#include <cmath>
#include <fmt/format.h>

namespace islet::app {

std::string FormatGameTime(double seconds) {
  if (seconds < 0) seconds = 0;
  // Rounding before splitting carries into the minutes: 59.96 becomes 600 tenths and prints
  // 01:00.0, not 00:60.0.
  long long tenths = std::llround(seconds * 10.0);
  long long minutes = tenths / 600;
  double rest = static_cast<double>(tenths % 600) / 10.0;
  return fmt::format("{:02}:{:04.1f}", minutes, rest);
}

void Timeline::Add(double gameSeconds, std::string_view text) {
  lines_.push_back(FormatGameTime(gameSeconds) + " " + std::string(text));
  if (quiet_) return;
  std::fprintf(out_, "%s\n", lines_.back().c_str());
  std::fflush(out_);
}

}  // namespace islet::app
