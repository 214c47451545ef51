#include "app/Timeline.h"

#include <cmath>
#include <fmt/format.h>

namespace islet::app {

std::string FormatGameTime(double seconds) {
  if (seconds < 0) seconds = 0;
  long long tenths = std::llround(seconds * 10.0);
  long long minutes = tenths / 600;
  double rest = static_cast<double>(tenths % 600) / 10.0;
  return fmt::format("{:02}:{:04.1f}", minutes, rest);
}

void Timeline::Add(double gameSeconds, std::string_view text) {
  if (quiet_) return;
  std::fprintf(out_, "%s %.*s\n", FormatGameTime(gameSeconds).c_str(), static_cast<int>(text.size()), text.data());
  std::fflush(out_);
}

}  // namespace islet::app
