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
// it, and closes the windows in its way through their close buttons (never the HUD, the
// tutorial or the end screen). The windows that come to a player (the ad window, the offline
// reward, the end screen) are AutoplayerWindows' part. It reads the game to decide, never to
// act, and takes at most one action
// every kActInterval seconds of game time, so runs are deterministic and the windows' opening
// animations finish between actions.
class Autoplayer {
 public:
  static constexpr double kActInterval = 0.5;
  // After a wanted action found nothing to press, that kind of action waits this long.
  static constexpr double kRetryDelay = 5.0;
  // A run where the game waits on the player this long with nothing the autoplayer can press
  // has stalled.
  static constexpr double kStallLimit = 120;

  // `buyUpgrades` false: a player who never buys an upgrade (to weigh what upgrades are worth).
  explicit Autoplayer(bool buyUpgrades = true) : buyUpgrades_(buyUpgrades) {}

  // Watch the ads of the offers (the HUD's ad strip, the ad window's panels) instead of
  // closing them. Off by default, so balance runs stay ad-free.
  void SetTakeOffers(bool on) { takeOffers_ = on; }
  // Press the end screen's restart (a new game) instead of leaving it open.
  void SetRestartAtEnd(bool on) { restartAtEnd_ = on; }
  // Game seconds the game has been waiting on the player while the autoplayer found nothing
  // to press; 0 while it is not.
  double StalledSince(double now) const { return waitingSince_ < 0 ? 0 : now - waitingSince_; }

  // One frame at game time `now` (seconds since the simulation began).
  void Tick(double now);
  // Forgets timers (a new run of the game).
  void Reset();

 private:
  // One turn; true when something was pressed (or an ad plays, which is waited for).
  bool Act(WorldInfo& world, double now);
  // The HUD is closed by a window only the player can end (not a loading, fade or tip).
  bool GameWaitsOnPlayer() const;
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
  double waitingSince_ = -1;  // since when the game waits on the player unanswered; -1 when not
  bool takeOffers_ = false;
  bool restartAtEnd_ = false;
  bool buyUpgrades_ = true;
  int pinchStage_ = 0;
};

}  // namespace islet::app
