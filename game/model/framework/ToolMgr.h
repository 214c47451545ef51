#pragma once
#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/routine/Routine.h"
#include "game/model/framework/Singleton.h"

namespace islet {

// Small shared tools: a delayed call on the routine host, the game's random integers, an
// integer lerp and colour text. Every operation is static; ToolMgr::Instance() reaches them too.
class ToolMgr : public Singleton<ToolMgr> {
 public:
  // Calls `action` once after `delayTime` seconds of scaled game time, on CoDelegator. The
  // handle stops it.
  static RoutineHandle DelayCallBack(std::function<void()> action, float delayTime);
  static Routine CoDelayCallBack(std::function<void()> action, float delayTime);

  // Uniform in [min, max); max <= min gives min.
  static int Range(int min, int max);
  // Uniform in [min, max]; max < min gives min.
  static int RangeWithMax(int min, int max);
  // a when t <= 0, b when t >= 1, else a + (b - a) * t truncated toward zero.
  static int Lerp(int a, int b, float t);
  // The colour of "#RRGGBB" or "#RRGGBBAA"; anything else logs "Hex <text> To Color Failed!"
  // and gives transparent black.
  static Color HexToColor(const std::string& hex);
};

}  // namespace islet
