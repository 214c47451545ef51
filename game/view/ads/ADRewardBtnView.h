#pragma once
#include "engine/core/Object.h"
#include <string>

#include "game/model/ads/ADRewardType.h"

namespace islet {

class ADRewardInfo;
class Node;
class UiButton;
class UiText;

// The HUD button of one timed offer: visible while the offer is offered, with a countdown of
// its visible time refreshed once a second; a tap opens the ad window on the offer. The
// resource package is never offered before the Food warehouse is unlocked. Owned by
// RewardTimePanelProxy over a child of the HUD's reward strip.
class ADRewardBtnView {
 public:
  static constexpr float REFRESH_TIME = 1.0f;

  // Seconds as two-digit minutes and seconds ("05:00", 59.5 gives "00:59"); below zero reads
  // "00:00".
  static std::string FormatTime(float seconds);
  // The offer may show its button now: it is offered, and for Resources the Food warehouse
  // of the current world is unlocked.
  static bool CanShow(ADRewardType type, const ADRewardInfo* info);

  // Hides the node, finds the button and "Text", binds the tap and writes the countdown.
  ADRewardBtnView(ADRewardType type, Node* go);
  ~ADRewardBtnView();
  ADRewardBtnView(const ADRewardBtnView&) = delete;
  ADRewardBtnView& operator=(const ADRewardBtnView&) = delete;

  ADRewardType Type() const { return type; }
  Node* GetNode() const { return go; }
  UiButton* Button() const { return button.Get(); }
  UiText* TxtTime() const { return txtTime; }

  // The offer's remaining visible time.
  void RefreshTime();
  // Changes the node only when its state differs.
  void Show(bool show);
  // Visible exactly when CanShow.
  void Refresh();
  // Opens the ad window on this offer, without action.
  void OnClick();
  // Counts the frame; once a second RefreshTime.
  void m_Update();

 private:
  ADRewardInfo* Info();

  ADRewardType type;
  Node* go;
  Weak<UiButton> button;  // the node's children may go before the view does
  UiText* txtTime = nullptr;
  ADRewardInfo* info = nullptr;
  float curTime = 0;
  float refreshTime = REFRESH_TIME;
};

}  // namespace islet
