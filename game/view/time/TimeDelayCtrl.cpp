/*
 * Runs delayed calls from a growing list of reusable timers, armed by AddDelay and advanced by
 * Update.
 */
#include "game/view/time/TimeDelayCtrl.h"

#include "engine/core/ComponentRegistry.h"

namespace islet {

DelayHandle TimeDelayCtrl::AddDelay(float time, std::function<void()> action) {
  TimeDelayProxy* d = GetDelay();
  d->SetData(time, std::move(action));
  // Read after SetData, which raises the generation; an earlier reading would make the handle
  // stale at once.
  return {d, d->Generation()};
}

TimeDelayProxy* TimeDelayCtrl::GetDelay() {
  for (auto& d : delayList)
    if (d->IsIdle()) return d.get();
  delayList.push_back(std::make_unique<TimeDelayProxy>());
  return delayList.back().get();
}

void TimeDelayCtrl::StopDelay(const DelayHandle& delay) {
  if (delay.Pending()) delay.proxy->Stop();
}

void TimeDelayCtrl::Update() {
  // Proxies appended by an action during this pass start counting next frame.
  size_t n = delayList.size();
  // Indexing stays valid when an action's AddDelay makes the vector reallocate, and the proxies
  // themselves do not move.
  for (size_t i = 0; i < n; ++i) delayList[i]->m_Update();
}

ISLET_REGISTER_COMPONENT(TimeDelayCtrl);

}  // namespace islet
