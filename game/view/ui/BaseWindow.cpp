/*
 * Drives a window through opening and closing. DoOpen and DoClose run the subclass hooks in a
 * fixed order and hand over to PlayAnim, whose finish step calls OnOpen or OnClose once the
 * animation ends, or at once when there is none. The hasOpen flag makes repeated calls harmless,
 * and only one animation runs at a time, because each new one first stops the last.
 */
#include "game/view/ui/BaseWindow.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/ComponentTweens.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/UiButton.h"
#include "game/model/framework/LocalAssetMgr.h"
#include "game/view/ui/MaskItemView.h"
#include "game/view/ui/WindowInfo.h"
#include "game/view/ui/WindowMgr.h"

namespace islet {

BaseWindow::~BaseWindow() = default;

WindowInfo* BaseWindow::windowInfo() {
  if (!m_windowInfo) {
    m_windowInfo = GetNode()->GetComponent<WindowInfo>();
    if (!m_windowInfo) {
      Log::Warning("window " + WindowName() + " has no WindowInfo; defaults used");
      // The added component supplies the defaults and is cached, so the warning appears once per
      // instance.
      m_windowInfo = GetNode()->AddComponent<WindowInfo>();
    }
  }
  return m_windowInfo;
}

void BaseWindow::Awake() {
  AddClose();
  // Runs before canvasGroup is set, so an InitCtrl override still finds CanvasGroup() null.
  InitCtrl();
  canvasGroup = GetNode()->GetOrAddComponent<OpacityGroup>();
}

void BaseWindow::DoOpen() {
  if (hasOpen) return;
  // Set before the hooks, so a DoOpen reached from one of them returns at once.
  hasOpen = true;
  // Undoes what the last close animation left behind; after a Scale close, for example, the node
  // is still at scale 0 and would stay invisible under an Alpha opening.
  ResetWindow();
  OnPreOpen();
  InitMsg();
  GetNode()->SetActive(true);
  PlayOpenAnim();
  AddMask();
}

void BaseWindow::DoClose(bool needPlay) {
  if (!hasOpen) return;
  hasOpen = false;
  // Listeners go before the animation starts, so messages no longer reach a window that is on its
  // way out.
  ClearMsg();
  OnPreClose();
  if (needPlay) {
    PlayCloseAnim();
  } else {
    StopAnim();
    OnClose();
  }
}

void BaseWindow::ResetWindow() {
  Node* node = GetNode();
  node->SetLocalPosition(windowInfo()->openPos);
  node->SetLocalScale(Vector3::One());
  if (canvasGroup) canvasGroup->SetAlpha(1);
}

void BaseWindow::PlayOpenAnim() { PlayAnim(windowInfo()->openAnimType, true); }

void BaseWindow::PlayCloseAnim() { PlayAnim(windowInfo()->closeAnimType, false); }

void BaseWindow::StopAnim() {
  for (const TweenHandle& t : animTweens_) t.Kill();
  animTweens_.clear();
  tweener = TweenHandle();
}

void BaseWindow::PlayAnim(OpenAnimType type, bool opening) {
  StopAnim();
  auto finish = [this, opening] {
    tweener = TweenHandle();
    if (opening)
      OnOpen();
    else
      OnClose();
  };
  Node* node = GetNode();
  const WindowInfo& info = *windowInfo();
  const float time = info.animTime;
  switch (type) {
    // Finishes synchronously: OnOpen then runs inside DoOpen, before AddMask has taken the
    // backdrop.
    case OpenAnimType::None: finish(); return;
    case OpenAnimType::Custom:
      finish();
      Log::Error("未实现");
      return;
    case OpenAnimType::Position:
      node->SetLocalPosition(opening ? info.defaultPos : info.openPos);
      animTweens_.push_back(NodeTweens::MoveLocal(node, opening ? info.openPos : info.defaultPos, time));
      break;
    case OpenAnimType::Scale:
      // Only opening sets a starting scale. Closing shrinks from the present one, so a window
      // closed halfway through its opening does not jump to full size first.
      if (opening) node->SetLocalScale(Vector3::One() * 0.1f);
      animTweens_.push_back(NodeTweens::Scale(node, opening ? 1.0f : 0.0f, time));
      break;
    case OpenAnimType::Alpha:
      if (opening && canvasGroup) canvasGroup->SetAlpha(0);
      animTweens_.push_back(ComponentTweens::Fade(canvasGroup, opening ? 1.0f : 0.0f, time));
      break;
    case OpenAnimType::ScaleAndAlpha:
      if (opening) {
        if (canvasGroup) canvasGroup->SetAlpha(0);
        node->SetLocalScale(Vector3::Zero());
      }
      animTweens_.push_back(NodeTweens::Scale(node, opening ? 1.0f : 0.0f, time));
      animTweens_.push_back(ComponentTweens::Fade(canvasGroup, opening ? 1.0f : 0.0f, time));
      break;
  }
  for (const TweenHandle& t : animTweens_) t.SetUnscaled();
  // One completion handler is enough: in the two-part animation both tweens last animTime, and
  // hooking both would run OnOpen or OnClose twice.
  tweener = animTweens_.front();
  tweener.OnComplete(finish);
}

void BaseWindow::AddMask() {
  if (!windowInfo()->mask) return;
  ReleaseMask();
  mask = WindowMgr::Instance().GetMaskView(GetNode());
}

void BaseWindow::ReleaseMask() {
  if (!mask) return;
  // Cleared before the share is dropped, since the window manager may hold the same mask and keep
  // it alive.
  mask->ClearData();
  mask.reset();
}

void BaseWindow::AddClose() {
  if (!windowInfo()->closeOnEmpty || emptyClose) return;
  Node* tpl = LocalAssetMgr::Instance().Load_UIPrefab("WindowClose");
  if (!tpl) return;
  Node* self = GetNode();
  Node* button = tpl->Clone(self);
  button->SetLayer(self->Layer());
  button->SetName("EmptyClose");
  button->SetAsFirstSibling();
  // Recorded before the button check, so a template without a UiButton is not cloned again by
  // another AddClose.
  emptyClose.Reset(button);
  UiButton* tap = button->GetComponent<UiButton>();
  if (!tap) {
    Log::Warning("ui/Prefab/WindowClose has no UiButton; window " + WindowName() + " cannot close on empty");
    return;
  }
  // Emptied first, so that a tap runs just the handler added below.
  tap->OnClick().Clear();
  tap->OnClick().Add([this] { CloseWindow(); }, this);
}

void BaseWindow::OnClose() {
  ReleaseMask();
  GetNode()->SetActive(false);
}

void BaseWindow::CloseWindow() { WindowMgr::Instance().CloseWindow(WindowName()); }

}  // namespace islet
