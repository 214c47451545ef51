#pragma once
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Tween.h"

namespace islet {

class Animator;
class Node;
class UiButton;

// What a bottom button of the HUD opens.
enum class BottomButtonType : int { Create = 0, LevelUp = 1 };

// One bottom button of the HUD over its node ("BtnFac", "BtnCar"): the pressable "Btn" with
// its attention animation and the "Btn/New" badge. The build button badges itself while a
// task can be claimed; the upgrade button never shows the badge.
class BottomButtonView {
 public:
  static constexpr float kPopInTime = 0.25f;

  // Finds the children; the badge starts off.
  BottomButtonView(Node* node, BottomButtonType type);

  // The badge shown iff `hasNew`, with the attention animation.
  void SetNewTip(bool hasNew);
  // Speed 1 when on; off: speed 0 and back to the first pose.
  void TipAnim(bool on);
  // Build button only: badge while a task is claimable and no island is being filled.
  void RefreshTip();
  // Nothing when the node's own state already matches; showing with `needAnim` pops it in
  // from scale 0 over kPopInTime.
  void ShowButton(bool isShow, bool needAnim);
  void SetButtonActive(bool interactable);
  void InitMsg();
  void ClearMsg();
  // Ends the guide step that points at this button, then opens its window.
  void OnBtnClick();

  Node* ItemGO() const { return itemGO.Get(); }
  BottomButtonType ButtonType() const { return buttonType; }
  Vector3 Position() const;

 private:
  Weak<Node> itemGO;
  BottomButtonType buttonType;
  UiButton* btn = nullptr;
  Animator* anim = nullptr;
  Weak<Node> newGO;
  TweenHandle popIn;
};

}  // namespace islet
