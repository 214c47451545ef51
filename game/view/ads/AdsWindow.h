#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "engine/core/OrderedMap.h"
#include "game/model/ads/ADRewardType.h"
#include "game/view/ads/AdPlayingView.h"
#include "game/view/ads/AdsPanelView.h"
#include "game/view/ui/BaseWindowWrapper.h"

namespace islet {

class UiButton;

// The ad window: one panel per reward type, showing what the advertisement gives and the
// button that plays it. Every rewarded advertisement of the game goes through it: the timed
// offers' buttons and characters, the boost of a construction, the second schedule slot and
// the offline reward. While it is open the HUD is closed; after a reward it runs the
// requester's action and closes.
class AdsWindow : public BaseWindowWrapper<AdsWindow> {
 public:
  static constexpr const char* kTypeName = "AdsWindow";

  AdsWindow() = default;
  // Copies (instances of the template) start empty; InitCtrl builds their panels.
  AdsWindow(const AdsWindow& o) : BaseWindowWrapper<AdsWindow>(o) {}

  // Opens the window on the panel of `type`; `action` (may be empty) runs after a reward. The
  // close button shows for every type but Offline. While the window is open on another panel
  // the request waits, in order, until it closes; on the same panel the new action replaces
  // the old. Nothing (logged) when the window cannot be made.
  static void OpenWindow(ADRewardType type, std::function<void()> action);
  // Opens the Offline panel for `seconds` of absence; over an open Offline panel the seconds
  // are added (at most OfflineMgr::MAX_OFF_TIME) and the amounts shown again.
  static void OpenOfflineWindow(int64_t seconds);
  // The window is open on the panel of `type` (never creates the window).
  static bool IsShowing(ADRewardType type);

  int64_t OfflineTime() const { return offlineTime; }
  ADRewardType CurRewardType() const { return curRewardType; }
  UiButton* BtnClose() const { return btnClose; }
  // A requester's action waits for the reward.
  bool HasSuccessAction() const { return static_cast<bool>(successCallback); }
  // The panel of `type`, or null.
  AdsPanelView* GetPanel(ADRewardType type) const;

  void InitCtrl() override;
  // Closes the HUD, shows the requested panel and posts OpenWindow.
  void OnPreOpen() override;
  // Reopens the HUD unless the build window is open, posts CloseWindow, then opens the next
  // waiting request.
  void OnClose() override;
  void InitMsg() override;
  void ClearMsg() override;
  // Follows the advertisement of the shown panel while it plays.
  void Update() override;

  // Shows exactly the panel of curRewardType.
  void Refresh();
  // Closes without reward or action.
  void OnCloseClick();
  // After a reward: runs the requester's action once, closes, forgets the action.
  void SuccessAD();

 private:
  void AddPanelView(ADRewardType type, const char* childName);

  struct Request {
    ADRewardType type;
    std::function<void()> action;
    int64_t offlineSeconds;
  };

  int64_t offlineTime = 0;
  std::deque<Request> queued;
  ADRewardType curRewardType = ADRewardType::Manager;
  std::function<void()> successCallback;
  UiButton* btnClose = nullptr;
  std::unique_ptr<AdPlayingView> playingView;
  OrderedMap<ADRewardType, std::unique_ptr<AdsPanelView>> viewDic;
};

}  // namespace islet
