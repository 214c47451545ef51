#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "game/model/bus/Objs.h"
#include "game/view/ui/BaseWindowWrapper.h"

namespace islet {

class Animator;
class UiButton;
class UiText;

// The one-line tip ("任务完成!", "No Ad Ready!"): shown for closeTime seconds of game time,
// then its bubble plays "Close", the callbacks run, and the window closes kCloseDelay later.
// The close button cuts the wait short. A tip shown while one is up replaces the text and adds
// its callback; every callback given runs once, so a tip shown over another never loses the
// first one's follow-up (an interstitial after "任务完成!").
class VeskMsgTipWindow : public BaseWindowWrapper<VeskMsgTipWindow> {
 public:
  static constexpr const char* kTypeName = "VeskMsgTipWindow";
  static constexpr float kCloseDelay = 0.5f;
  static constexpr const char* kNoAdText = "No Ad Ready!";

  // Shows `titleStr` filled with `objs` ("{0}" placeholders) and keeps `callback` (may be
  // empty) to run when the tip starts closing. While the tip counts, the timer goes on; while
  // it is closing, the close is cancelled and the tip counts again from 0. Nothing happens
  // (the window manager logs why) when the tip window cannot be made.
  static void ShowTip(const std::string& titleStr, std::function<void()> callback, const Objs& objs);
  // The tip "No Ad Ready!" without callback.
  static void ShowNoAdTip();

  // The close button: closes on the next frame unless a close is already pending.
  void OnCloseClick();

  float CurTime() const { return curTime; }
  float CloseTime() const { return closeTime; }
  // True while the delayed close waits.
  bool IsClosePending() const { return coDelay.Valid() && !coDelay.IsDone(); }

  void InitCtrl() override;
  void OnPreOpen() override;
  void OnOpen() override;
  void InitMsg() override;
  void ClearMsg() override;
  void Update() override;

 private:
  void CancelClose();
  Routine DelayClose();

  UiText* txtTitle = nullptr;
  Animator* m_anim = nullptr;
  UiButton* btnClose = nullptr;
  float curTime = 0;
  float closeTime = 1.5f;
  RoutineHandle coDelay;
  std::vector<std::function<void()>> callbacks;
};

}  // namespace islet
