/*
 * Counts scaled frame time towards one stored action and runs it once.
 */
#include "game/view/time/TimeDelayProxy.h"

#include <utility>

#include "engine/core/Engine.h"

namespace islet {

void TimeDelayProxy::SetData(float time, std::function<void()> a) {
  action = std::move(a);
  maxTime = time;
  curTime = 0;
  ++generation;
}

void TimeDelayProxy::Stop() {
  action = nullptr;
  curTime = 0;
}

void TimeDelayProxy::m_Update() {
  if (!action) return;
  curTime += Time::DeltaTime();
  // Checked only here, so even a zero delay waits for an m_Update.
  if (curTime < maxTime) return;
  std::function<void()> run = std::move(action);
  Stop();
  run();
}

}  // namespace islet
