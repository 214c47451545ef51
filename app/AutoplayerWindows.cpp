/*
 * Answers the windows that open on the player by themselves, at most one press a call. Handle
 * looks for a playing advertisement first, then the ad window, then the end screen, and its result
 * tells the autoplayer whether its turn is used up. TakeHudOffer is separate, for when the HUD is
 * free.
 */
#include "app/AutoplayerWindows.h"

#include <string>

#include "app/SimPlayer.h"
#include "engine/services/AdService.h"
#include "game/view/ads/AdsWindow.h"
#include "game/view/ui/GameOverWindow.h"
#include "game/view/ui/MainWindow.h"
#include "game/view/ui/WindowMgr.h"

namespace islet::app {
namespace {

constexpr const char* kAds = AdsWindow::kTypeName;

bool Pressed(const char* window, const std::string& path) { return SimPlayer::Click(window, path) == TouchResult::Done; }

// The child of the ad window that holds each panel (as the window's own table names them).
const char* PanelPath(ADRewardType type) {
  switch (type) {
    case ADRewardType::Resources: return "FlyResource";
    case ADRewardType::CarWorker: return "Workers";
    case ADRewardType::Manager: return "Manager";
    case ADRewardType::Boost: return "Boost";
    // The name goes into the node path unchanged, so both spaces count.
    case ADRewardType::Schedule: return "Waiting  List";
    case ADRewardType::Offline: return "Offline";
    default: return nullptr;
  }
}

WindowTurn InAdsWindow(bool takeOffers) {
  AdsWindow* win = AdsWindow::Instance();
  if (!win) return WindowTurn::None;
  // A panel such as Boost gives the base "Boost/" and the button "Boost/button". A type without a
  // panel gives null, which rules out watching and leaves only the close button.
  const char* panel = PanelPath(win->CurRewardType());
  std::string base = panel ? std::string(panel) + "/" : "";
  // Watching is asked of the service first, as the panel's button does; a scripted
  // not-ready outcome is used up by the button, not here.
  bool watch = takeOffers && panel && AdService::Instance().IsRewardADReady();
  if (watch && Pressed(kAds, base + "button")) return WindowTurn::Acted;
  // Reached for the offline reward when no ad is to be watched or its button could not be pressed.
  if (win->CurRewardType() == ADRewardType::Offline && Pressed(kAds, base + "btnCollect")) return WindowTurn::Acted;
  if (Pressed(kAds, "BG/Top/btnClose")) return WindowTurn::Acted;
  return WindowTurn::None;
}

}  // namespace

WindowTurn AutoplayerWindows::Handle(bool takeOffers, bool restartAtEnd) {
  // Comes before any window test, because a press must wait until the ad is over.
  if (AdService::IsModal()) return WindowTurn::Waiting;
  WindowMgr& windows = WindowMgr::Instance();
  if (windows.IsOpen(kAds)) return InAdsWindow(takeOffers);
  if (restartAtEnd && windows.IsOpen(GameOverWindow::kTypeName) &&
      Pressed(GameOverWindow::kTypeName, "Root/win/btnRestart"))
    return WindowTurn::Acted;
  return WindowTurn::None;
}

bool AutoplayerWindows::TakeHudOffer() {
  static const char* const kOffers[] = {"Root/ADRewardTime/Extra Worker", "Root/ADRewardTime/Manager",
                                        "Root/ADRewardTime/Resource Package"};
  // Tried in this order; the first one that can be pressed ends the turn.
  for (const char* path : kOffers)
    if (Pressed(MainWindow::kTypeName, path)) return true;
  return false;
}

}  // namespace islet::app
