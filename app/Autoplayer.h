#pragma once
#include <string>

namespace islet {
class TaskInfo;
class WorldInfo;
}  // namespace islet

namespace islet::app {

// Plays the game as a sensible player does, through the player's own means only: it taps
// workers waiting to be rescued, opens the build list through the HUD button and claims the
// first claimable build task as soon as the schedule is empty (the workers with nothing to do
// for the task bring the tent its Food meanwhile), buys the cheapest affordable upgrade in
// the upgrade list, pinches when the tutorial asks for a zoom, fills land when the HUD offers
// it, and closes the windows in its way through
// their close buttons (never the HUD, the tutorial or the end screen). It reads the game to decide, never to act, and takes at most one action
// every kActInterval seconds of game time, so runs are deterministic and the windows' opening
// animations finish between actions.
class Autoplayer {
 public:
  static constexpr double kActInterval = 0.5;
  // After a wanted action found nothing to press, that kind of action waits this long.
  static constexpr double kRetryDelay = 5.0;

  // `buyUpgrades` false: a player who never buys an upgrade (to weigh what upgrades are worth).
  explicit Autoplayer(bool buyUpgrades = true) : buyUpgrades_(buyUpgrades) {}

  // One frame at game time `now` (seconds since the simulation began).
  void Tick(double now);
  // Forgets timers (a new run of the game).
  void Reset();

 private:
  void Act(WorldInfo& world, double now);
  bool InBuildList(WorldInfo& world, double now);
  bool InUpgradeList(WorldInfo& world, double now);
  bool InFillWindow();
  bool OnHud(WorldInfo& world, double now);
  // One stage of a two-finger pinch (down, spread, up).
  bool Pinch();
  static TaskInfo* ClaimTarget(WorldInfo& world);
  static TaskInfo* UpgradeTarget(WorldInfo& world);

  double nextAct_ = 0;
  double nextClaim_ = 0;
  double nextUpgrade_ = 0;
  double nextFill_ = 0;
  bool buyUpgrades_ = true;
  int pinchStage_ = 0;
};

}  // namespace islet::app
