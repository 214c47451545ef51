/*
 * Prepares and runs the confirmation for filling the next area. OpenReclamationWindow compares the
 * shovel level with the area index, sets the unlock button's state, text and colours, and only
 * then asks the window manager to open the window. Opening closes MainWindow and closing opens it
 * again, with a bus message sent after each. The unlock click posts the fill request and closes
 * the window.
 */
#include "game/view/ui/ReclamationWindow.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/model/bus/Send.h"
#include "game/model/guide/GuideMgr.h"
#include "game/view/ui/ButtonColors.h"
#include "game/model/world/CurWorld.h"
#include "game/view/ui/MainWindow.h"
#include "game/view/ui/Util.h"

namespace islet {

ISLET_REGISTER_COMPONENT(ReclamationWindow);

void ReclamationWindow::InitCtrl() {
  Node* self = GetNode();
  btnClose = Util::GetChildControl<UiButton>(self, "Root/BG/btnClose");
  btnUnlock = Util::GetChildControl<UiButton>(self, "Root/BG/BtnUnlock");
  txtCondition = Util::GetChildControl<UiText>(self, "Root/BG/BtnUnlock/Image/LV:00");
  imgUnlock = Util::GetChildControl<UiImage>(self, "Root/BG/BtnUnlock");
  shadowUnlock = Util::GetChildControl<Shadow>(self, "Root/BG/BtnUnlock");
}

void ReclamationWindow::OpenReclamationWindow(int index) {
  TaskMgr* tasks = CurWorld::Tasks();
  // Without a task manager the area counts as locked. For index 3, level 2 is locked and level 3
  // is enough.
  bool locked = !tasks || TaskMgr::LevelOf(tasks->GetShovelInfo()) < index;
  if (btnUnlock) btnUnlock->SetInteractable(!locked);
  Util::SetTextFormat(txtCondition, CONDITION_FORMAT, MakeObjs(index));
  ButtonColors::Paint(imgUnlock, shadowUnlock, locked ? LOCK_COLOR : UNLOCK_COLOR,
                     locked ? LOCK_SHADOW_COLOR : UNLOCK_SHADOW_COLOR);
  // The guide step ends only if ClickDigBrand is the current one; opening the window during
  // another step leaves that step alone.
  if (GuideMgr::Instance().IsCurGuide(GuideType::ClickDigBrand)) Send::SendMsg(SendType::CurGuideOver);
  WindowMgr::Instance().OpenWindow<ReclamationWindow>();
}

void ReclamationWindow::OnPreOpen() {
  WindowMgr::Instance().CloseWindow<MainWindow>();
  Send::SendMsg(SendType::OpenWindow);
}

void ReclamationWindow::OnPreClose() {
  WindowMgr::Instance().OpenWindow<MainWindow>();
  Send::SendMsg(SendType::CloseWindow);
}

void ReclamationWindow::InitMsg() {
  if (btnClose) btnClose->OnClick().Add([this] { OnCloseClick(); }, this);
  if (btnUnlock) btnUnlock->OnClick().Add([this] { OnUnlockClick(); }, this);
}

void ReclamationWindow::ClearMsg() {
  if (btnClose) btnClose->OnClick().RemoveOwner(this);
  if (btnUnlock) btnUnlock->OnClick().RemoveOwner(this);
}

void ReclamationWindow::OnCloseClick() { WindowMgr::Instance().CloseWindow<ReclamationWindow>(); }

void ReclamationWindow::OnUnlockClick() {
  // The request goes out before the close, because closing brings MainWindow back and it then
  // works out again whether to offer the button.
  Send::SendMsg(SendType::ToIslandFilling);
  WindowMgr::Instance().CloseWindow<ReclamationWindow>();
}

}  // namespace islet
