/*
 * Moves a hand over whatever the running guide step wants tapped. Opening picks which of the two
 * hands is visible; from then on each frame reads the step from GuideMgr, looks its target up
 * afresh in a window or the loaded world, and moves the parent node both hands share. UI targets
 * are placed by world position, while scene targets are first projected to canvas coordinates.
 */
#include "game/guide/GuideWindow.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/ui/UiRect.h"
#include "game/effects/TransformHelper.h"
#include "game/guide/GuideMgr.h"
#include "game/ui/FacilityWindow.h"
#include "game/ui/LevelUpWindow.h"
#include "game/ui/MainWindow.h"
#include "game/ui/Util.h"
#include "game/workers/CharacterInfo.h"
#include "game/workers/CharacterView.h"
#include "game/world/WorldInfo.h"
#include "game/world/WorldMgr.h"
#include "game/world/WorldView.h"

namespace islet {

ISLET_REGISTER_COMPONENT(GuideWindow);

void GuideWindow::InitCtrl() {
  Node* self = GetNode();
  guideRT = Util::GetChildControl<UiRect>(self, "Root/Guide");
  clickHand.Reset(self->Find("Root/Guide/Click"));
  scaleHand.Reset(self->Find("Root/Guide/ScaleHand"));
}

void GuideWindow::OnOpen() {
  isOpen = true;
  // The hand is chosen only here, so GuideMgr has to set the current step before it opens this
  // window.
  bool scale = GuideMgr::Instance().CurGuideType() == GuideType::CameraScale;
  if (Node* n = scaleHand.Get()) n->SetActive(scale);
  if (Node* n = clickHand.Get()) n->SetActive(!scale);
  // RefreshGuidePos has no case for the zoom step, so its hand is centred once here.
  if (scale) PlaceAtCanvas(Vector3::Zero());
}

void GuideWindow::OnClose() {
  BaseWindow::OnClose();
  isOpen = false;
}

void GuideWindow::Update() {
  if (GuideMgr::Instance().IsInGuide()) RefreshGuidePos();
}

void GuideWindow::RefreshGuidePos() {
  const Vector3 itemOffset{0, kItemOffset, 0};
  switch (GuideMgr::Instance().CurGuideType()) {
    case GuideType::ClickCreateButton:
    case GuideType::ClickLevelUpButton: {
      MainWindow* hud = MainWindow::Instance();
      BottomView* bottom = hud ? hud->GetBottomView() : nullptr;
      if (!bottom) return;
      bool create = GuideMgr::Instance().CurGuideType() == GuideType::ClickCreateButton;
      PlaceAtWorld(create ? bottom->GetCreateButtonPos() : bottom->GetLevelUpButtonPos());
      return;
    }
    case GuideType::ClickBuild:
      if (FacilityWindow* win = FacilityWindow::Instance()) PlaceAtWorld(win->GetFirstItemPos() - itemOffset);
      return;
    case GuideType::ClickLevelUp:
      if (LevelUpWindow* win = LevelUpWindow::Instance()) PlaceAtWorld(win->GetFirstItemPos() - itemOffset);
      return;
    case GuideType::ClickDigBrand: {
      // Without a loaded world there is no sign to follow; the hand waits where it is.
      WorldView* view = WorldMgr::Instance().CurWorldView();
      // Looked up again every frame, because the current sign can change while the step runs.
      toGuideGO.Reset(view ? view->Places().GetCurFillBrand() : nullptr);
      if (Node* brand = toGuideGO.Get())
        PlaceAtCanvas(TransformHelper::WorldToCanvas(brand->Position() + Vector3::Up() * kBrandOffset));
      return;
    }
    case GuideType::ClickRescue: {
      toGuideGO.Reset(WaitRescueCharacter());
      Node* worker = toGuideGO.Get();
      Vector3 canvas = TransformHelper::WorldToCanvas(worker ? worker->Position() : Vector3::Zero());
      // This offset is taken off after projection, so it stays 50 canvas units at any camera zoom;
      // the sign's offset is added in the world before projection and scales with the view.
      PlaceAtCanvas(canvas - Vector3{0, kRescueOffset, 0});
      return;
    }
    default:
      return;
  }
}

void GuideWindow::PlaceAtWorld(const Vector3& uiWorldPos) {
  if (guideRT) guideRT->GetNode()->SetPosition(uiWorldPos);
}

void GuideWindow::PlaceAtCanvas(const Vector3& canvasPos) {
  if (guideRT) guideRT->SetAnchoredPosition({canvasPos.x, canvasPos.y});
}

// A waiting worker without a view or a node is passed over, so a later one in the list can be
// chosen.
Node* GuideWindow::WaitRescueCharacter() {
  WorldInfo* world = WorldMgr::Instance().CurWorldInfo();
  if (!world) return nullptr;
  for (CharacterInfo* c : world->CharacterInfoList())
    if (c->ActiveState() == CharacterActiveState::WaitRescued && c->ItemView() && c->ItemView()->ItemGO())
      return c->ItemView()->ItemGO();
  return nullptr;
}

}  // namespace islet
