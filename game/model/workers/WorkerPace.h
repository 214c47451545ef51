#pragma once

namespace islet {

// How fast the workers go: the "Speed" upgrade's level and the manager's boost set the
// walking speed, the pace over an off-mesh link and the run animation's playback together,
// so the three never disagree. Read afresh (Current) whenever a worker starts to walk, cross
// or its speed is refreshed.
struct WorkerPace {
  int speedLevel = 1;
  bool managerInUse = false;

  // The current world's level and boost (level 1, no boost without a world).
  static WorkerPace Current();

  // Units per second: base + per-level gain above level 1, doubled with the boost, at most
  // the cap; the manager's own walker always walks the base speed.
  float Walk(bool isManager) const;
  // The link crossing's rate (1 at level 1 without the boost).
  float LinkCrossing() const;
  // The run animation's playback speed while walking.
  float RunAnim() const;
};

}  // namespace islet
