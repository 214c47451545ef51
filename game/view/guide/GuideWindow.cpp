/*
 * Keeps a pointing hand on whatever the current guide step wants tapped. Each frame of a running
 * guide, Update calls RefreshGuidePos, which picks the target from the step type, moves the guide
 * node onto it and then has LayHand arrange the finger and label around that node. The order
 * matters, because LayHand measures the target and chooses its sides from where the guide node
 * already is. UI targets are placed by their own position, world objects by their projection onto
 * the canvas.
 */
#include "game/view/guide/GuideWindow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/ui/UiMotion.h"
#include "engine/ui/UiRect.h"
#include "game/view/effects/TransformHelper.h"
#include "game/model/guide/GuideMgr.h"
#include "game/view/ui/FacilityWindow.h"
#include "game/view/ui/LevelUpWindow.h"
#include "game/view/ui/MainWindow.h"
#include "game/view/ui/Util.h"
#include "game/model/workers/CharacterInfo.h"
#include "game/view/workers/CharacterView.h"
#include "game/model/world/WorldInfo.h"
#include "game/model/world/WorldMgr.h"
#include "game/view/world/WorldViewHost.h"
#include "game/view/world/WorldView.h"

namespace islet {

ISLET_REGISTER_COMPONENT(GuideWindow);

void GuideWindow::InitCtrl() {
  Node* self = GetNode();
  guideRT = Util::GetChildControl<UiRect>(self, "Root/Guide");
  clickHand.Reset(self->Find("Root/Guide/Click"));
  finger.Reset(self->Find("Root/Guide/Click/Finger"));
  label.Reset(self->Find("Root/Guide/Click/Label"));
  scaleHand.Reset(self->Find("Root/Guide/ScaleHand"));
}

void GuideWindow::OnOpen() {
  isOpen = true;
  // The choice between the two hands is made only here, so a step that changes to or from
  // CameraScale shows the right one after the next OnOpen.
  bool scale = GuideMgr::Instance().CurGuideType() == GuideType::CameraScale;
  if (Node* n = scaleHand.Get()) n->SetActive(scale);
  if (Node* n = clickHand.Get()) n->SetActive(!scale);
  // Placed once at the canvas origin; RefreshGuidePos has no case for CameraScale, so nothing
  // moves it afterwards.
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
  switch (GuideMgr::Instance().CurGuideType()) {
    case GuideType::ClickCreateButton:
    case GuideType::ClickLevelUpButton: {
      MainWindow* hud = MainWindow::Instance();
      BottomView* bottom = hud ? hud->GetBottomView() : nullptr;
      // With no HUD or bottom view yet, the hand keeps its last position and the lookup is tried
      // again next frame.
      if (!bottom) return;
      bool create = GuideMgr::Instance().CurGuideType() == GuideType::ClickCreateButton;
      BottomButtonView& button = create ? bottom->CreateButton() : bottom->LevelUpButton();
      PlaceAtWorld(button.Position());
      LayHand(button.ItemGO());
      return;
    }
    case GuideType::ClickBuild:
    case GuideType::ClickLevelUp: {
      // In the lists the finger points at the item's build button, not at its picture.
      Node* target = nullptr;
      // The window instance and its first button are looked up every frame, so the hand follows a
      // list that is rebuilt or scrolled while the step runs.
      if (GuideMgr::Instance().CurGuideType() == GuideType::ClickBuild) {
        if (FacilityWindow* win = FacilityWindow::Instance()) target = win->GetFirstItemButton();
      } else if (LevelUpWindow* win = LevelUpWindow::Instance()) {
        target = win->GetFirstItemButton();
      }
      if (!target) return;
      PlaceAtWorld(target->Position());
      LayHand(target);
      return;
    }
    case GuideType::ClickDigBrand: {
      // Without a loaded world there is no sign to follow; the hand waits where it is.
      WorldView* view = WorldViewHost::CurWorldView();
      // Resetting to null also drops the object followed before, so ToGuideGO does not go on
      // reporting an old target.
      toGuideGO.Reset(view ? view->Places().GetCurFillBrand() : nullptr);
      if (Node* brand = toGuideGO.Get()) {
        // Down onto the point above the sign, so that the sign itself stays in sight.
        PlaceAtCanvas(TransformHelper::WorldToCanvas(brand->Position() + Vector3::Up() * kBrandOffset));
        // A null target leaves the half height at 0, so the finger is laid out around the guide's
        // point itself.
        LayHand(nullptr, Approach::FromAbove);
      }
      return;
    }
    case GuideType::ClickRescue: {
      toGuideGO.Reset(WaitRescueCharacter());
      Node* worker = toGuideGO.Get();
      Vector3 canvas = TransformHelper::WorldToCanvas(worker ? worker->Position() : Vector3::Zero());
      // Up towards the worker from the point below it.
      PlaceAtCanvas(canvas - Vector3{0, kRescueOffset, 0});
      LayHand(nullptr, Approach::FromBelow);
      return;
    }
    default:
      return;
  }
}

void GuideWindow::PlaceAtWorld(const Vector3& uiWorldPos) {
  if (guideRT) guideRT->GetNode()->SetPosition(uiWorldPos);
}

// Works in the guide's local space, where the target's centre is the origin, and sets the finger's
// position, rotation and tap direction together so that they agree on the side it comes from. If
// the guide, the finger, its UiRect or the guide's parent is missing, it changes nothing.
void GuideWindow::LayHand(const Node* target, Approach approach) {
  Node* f = finger.Get();
  if (!guideRT || !f) return;
  auto* fingerRT = f->GetComponent<UiRect>();
  const Node* guide = guideRT->GetNode();
  const Node* root = guide->Parent();
  if (!fingerRT || !root) return;
  // The target's half height as the guide, which sits on its centre, measures it.
  float halfH = 0;
  if (const UiRect* rect = target ? target->GetComponent<UiRect>() : nullptr) {
    Vector3 corners[4];
    rect->WorldCorners(corners);
    // Converting the corners removes the scale between the target and the guide. The largest
    // distance wins, so corners at y = -40 and 40 give 40, and a target whose origin is off centre
    // is cleared on its longer side.
    for (const Vector3& c : corners) halfH = std::max(halfH, std::fabs(guide->InverseTransformPoint(c).y));
  }
  // The label goes on the side with more room.
  Vector3 at = root->InverseTransformPoint(guide->Position());
  // For example, a guide at (120, -300) in its parent's space gets the finger from above and the
  // label on the left. An explicit approach overrides the vertical choice but not the label's
  // side.
  const bool fromAbove = approach == Approach::Either ? at.y < 0 : approach == Approach::FromAbove;
  const bool labelLeft = at.x > 0;
  const Vector2 size = fingerRT->Size();
  // The fingertip is at the top of the picture, a little left of its middle.
  const float tipX = -0.08f * size.x, tipInset = 0.05f * size.y;
  // Vertical distance from the target's centre to the finger picture's centre. With halfH 40 and a
  // picture 200 high, tipInset is 10 and reach is 40 + 24 + 100 - 10 = 154; the tip lies 90 from
  // the picture's centre, so it rests at 64, exactly kHandGap outside the edge.
  const float reach = halfH + kHandGap + size.y * 0.5f - tipInset;
  const float side = fromAbove ? 1.0f : -1.0f;
  fingerRT->SetAnchoredPosition({-tipX * side, reach * side});
  // The picture points up, so coming from above needs a half turn; the motion direction below
  // flips with it to keep the tap going towards the target.
  f->SetLocalEulerAngles({0, 0, fromAbove ? 180.0f : 0.0f});
  if (auto* motion = f->GetComponent<UiMotion>()) motion->SetDirection({0, -side});
  if (Node* l = label.Get())
    if (auto* labelRT = l->GetComponent<UiRect>()) {
      // Distance between the two centres that leaves kHandGap between finger and label: a finger
      // 100 wide and a label 200 wide give 50 + 100 + 24 = 174.
      float dx = size.x * 0.5f + labelRT->Size().x * 0.5f + kHandGap;
      labelRT->SetAnchoredPosition({(labelLeft ? -dx : dx) - tipX * side, reach * side});
    }
}

void GuideWindow::PlaceAtCanvas(const Vector3& canvasPos) {
  if (guideRT) guideRT->SetAnchoredPosition({canvasPos.x, canvasPos.y});
}

Node* GuideWindow::WaitRescueCharacter() {
  WorldInfo* world = WorldMgr::Instance().CurWorldInfo();
  if (!world) return nullptr;
  for (CharacterInfo* c : world->CharacterInfoList()) {
    const CharacterView* view = CharacterView::Of(*c);
    // A waiting worker whose view or node does not exist is passed over and the search goes on, so
    // the result is the first one in list order that can be pointed at.
    if (c->ActiveState() == CharacterActiveState::WaitRescued && view && view->ItemGO()) return view->ItemGO();
  }
  return nullptr;
}

}  // namespace islet
