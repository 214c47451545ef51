#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "game/model/framework/SingletonMonoBehavior.h"
#include "game/view/time/TimeDelayProxy.h"

namespace islet {

// The timer list for delayed calls that must not depend on a routine host (the effect player
// recycles its particles through it). It lives on its own scene node from its first use and
// keeps its proxies for the whole run, reusing idle ones.
class TimeDelayCtrl : public ComponentBase<TimeDelayCtrl, SingletonMonoBehavior<TimeDelayCtrl>> {
 public:
  static constexpr const char* kTypeName = "TimeDelayCtrl";

  TimeDelayCtrl() = default;
  // A copy starts with an empty list: proxies belong to the instance that armed them.
  TimeDelayCtrl(const TimeDelayCtrl& o) : ComponentBase(o) {}

  // Calls `action` once after `time` seconds of scaled game time, on the first idle proxy (a
  // new one when none is idle). The handle can stop it.
  DelayHandle AddDelay(float time, std::function<void()> action);
  // The first idle proxy of the list, or a new one appended to it.
  TimeDelayProxy* GetDelay();
  // Stops the delay if it is still the one the handle was given for.
  void StopDelay(const DelayHandle& delay);

  // Advances every proxy, in list order.
  void Update() override;

  const std::vector<std::unique_ptr<TimeDelayProxy>>& DelayList() const { return delayList; }

 private:
  std::vector<std::unique_ptr<TimeDelayProxy>> delayList;
};

}  // namespace islet
