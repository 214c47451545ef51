#include "game/model/framework/ToolMgr.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/model/framework/CoDelegator.h"

namespace islet {

RoutineHandle ToolMgr::DelayCallBack(std::function<void()> action, float delayTime) {
  return CoDelegator::Coroutine(CoDelayCallBack(std::move(action), delayTime));
}

Routine ToolMgr::CoDelayCallBack(std::function<void()> action, float delayTime) {
  co_await WaitSeconds{delayTime};
  if (action) action();
}

int ToolMgr::Range(int min, int max) { return Random::Range(min, max); }

int ToolMgr::RangeWithMax(int min, int max) {
  if (max < min) return min;
  // Shift the half-open range so that max itself can come out, without overflowing.
  if (max < std::numeric_limits<int>::max()) return Random::Range(min, max + 1);
  if (min > std::numeric_limits<int>::min()) return Random::Range(min - 1, max) + 1;
  return Random::Range(min, max);  // the whole int range: one value in 2^32 is left out
}

int ToolMgr::Lerp(int a, int b, float t) {
  if (!(t > 0)) return a;
  if (t >= 1) return b;
  return static_cast<int>(std::trunc(a + (static_cast<double>(b) - a) * t));
}

Color ToolMgr::HexToColor(const std::string& hex) {
  if (auto c = Color::FromHex(hex)) return *c;
  Log::Error("Hex " + hex + " To Color Failed!");
  return Color::Clear();
}

}  // namespace islet
