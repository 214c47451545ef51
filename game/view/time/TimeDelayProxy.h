#pragma once
#include <cstdint>
#include <functional>

namespace islet {

// One delayed call on the timer list of TimeDelayCtrl. Proxies are reused: an idle proxy (no
// action) takes the next delay, and each new delay moves its generation on so that a handle
// kept from an earlier use cannot stop it.
class TimeDelayProxy {
 public:
  // Arms the proxy: `action` after `time` seconds of scaled game time.
  void SetData(float time, std::function<void()> action);
  // Disarms it; the proxy becomes idle.
  void Stop();
  // Adds the frame's scaled time; once the delay has passed the proxy turns idle and then
  // calls the action, which may therefore arm this proxy again.
  void m_Update();

  bool IsIdle() const { return !action; }
  uint32_t Generation() const { return generation; }

  float curTime = 0;
  float maxTime = 0;

 private:
  std::function<void()> action;
  uint32_t generation = 0;
};

// A delay as AddDelay handed it out: the proxy and the use of it.
struct DelayHandle {
  TimeDelayProxy* proxy = nullptr;
  uint32_t generation = 0;
  // True while this delay is still waiting (not run, not stopped, the proxy not reused).
  bool Pending() const { return proxy && proxy->Generation() == generation && !proxy->IsIdle(); }
};

}  // namespace islet
