/*
 * Drives one HUD button: visibility, badge, attention animation and click. The node and badge are
 * held weakly and the child controls may be missing, so they are tested before use. Clicks arrive
 * only between InitMsg and ClearMsg, and the button type decides which guide step ends and which
 * window opens.
 */
#include "game/view/ui/BottomButtonView.h"

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/UiButton.h"
#include "game/model/bus/Send.h"
#include "game/model/guide/GuideMgr.h"
#include "game/model/world/CurWorld.h"
#include "game/view/ui/FacilityWindow.h"
#include "game/view/ui/LevelUpWindow.h"
#include "game/view/ui/Util.h"

namespace islet {

BottomButtonView::BottomButtonView(Node* node, BottomButtonType type) : itemGO(node), buttonType(type) {
  btn = Util::GetChildControl<UiButton>(node, "Btn");
  anim = Util::GetChildControl<Animator>(node, "Btn");
  newGO.Reset(node ? node->Find("Btn/New") : nullptr);
  SetNewTip(false);
}

Vector3 BottomButtonView::Position() const {
  Node* node = itemGO.Get();
  return node ? node->Position() : Vector3();
}

void BottomButtonView::SetNewTip(bool hasNew) {
  TipAnim(hasNew);
  if (Node* badge = newGO.Get()) badge->SetActive(hasNew);
}

void BottomButtonView::TipAnim(bool on) {
  if (!anim) return;
  if (on) {
    anim->SetSpeed(1);
    return;
  }
  // Speed 0 alone would freeze the button in mid-motion, so Reset follows to bring back the
  // resting pose.
  anim->SetSpeed(0);
  anim->Reset();
}

void BottomButtonView::RefreshTip() {
  if (buttonType != BottomButtonType::Create) return;
  TaskMgr* tasks = CurWorld::Tasks();
  // Without a task manager the badge goes off.
  SetNewTip(tasks && tasks->HasUnclaimTask() && !tasks->IsInFillIsland());
}

void BottomButtonView::ShowButton(bool isShow, bool needAnim) {
  Node* node = itemGO.Get();
  // A repeated show request ends here, so it does not restart a pop-in under way.
  if (!node || node->ActiveSelf() == isShow) return;
  node->SetActive(isShow);
  if (!isShow || !needAnim) return;
  node->SetLocalScale(Vector3::Zero());
  // Hiding and showing again within 0.25 s could leave the earlier tween running; it is killed so
  // that two tweens do not drive one scale.
  popIn.Kill();
  popIn = NodeTweens::Scale(node, 1.0f, kPopInTime);
}

void BottomButtonView::SetButtonActive(bool interactable) {
  if (btn) btn->SetInteractable(interactable);
}

void BottomButtonView::InitMsg() {
  // The handler captures this and is also filed under it, which is how ClearMsg finds it again.
  if (btn) btn->OnClick().Add([this] { OnBtnClick(); }, this);
}

void BottomButtonView::ClearMsg() {
  if (btn) btn->OnClick().RemoveOwner(this);
}

void BottomButtonView::OnBtnClick() {
  if (buttonType == BottomButtonType::LevelUp) {
    if (GuideMgr::Instance().IsCurGuide(GuideType::ClickLevelUpButton)) Send::SendMsg(SendType::CurGuideOver);
    WindowMgr::Instance().OpenWindow<LevelUpWindow>();
    return;
  }
  if (GuideMgr::Instance().IsCurGuide(GuideType::ClickCreateButton)) Send::SendMsg(SendType::CurGuideOver);
  WindowMgr::Instance().OpenWindow<FacilityWindow>();
}

}  // namespace islet
