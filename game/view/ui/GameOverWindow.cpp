#include "game/view/ui/GameOverWindow.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "game/model/store/LocalSave.h"
#include "game/view/ui/SwitchWindow.h"
#include "game/view/ui/Util.h"
#include "game/model/world/WorldMgr.h"

namespace islet {

ISLET_REGISTER_COMPONENT(GameOverWindow);

void GameOverWindow::InitCtrl() {
  imgSwitch = Util::GetChildControl<UiImage>(GetNode(), "Switch");
  btnTap = Util::GetChildControl<UiButton>(GetNode(), "Root/win/btnRestart");
}

void GameOverWindow::InitMsg() {
  if (btnTap) btnTap->OnClick().Add([this] { OnBtnTapClick(); }, this);
}

void GameOverWindow::ClearMsg() {
  if (btnTap) btnTap->OnClick().RemoveOwner(this);
}

void GameOverWindow::OnBtnTapClick() {
  if (!LocalSave::DeleteAll()) Log::Error("restart: the stored progress could not be erased");
  // From the erase on, the old world must not write its keys again (a kill during the fade
  // would leave them for the next boot): it stands still until the new one loads.
  WorldMgr::Instance().Freeze();
  WindowMgr::Instance().OpenWindow<SwitchWindow>();
}

}  // namespace islet
