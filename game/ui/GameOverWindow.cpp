/*
 * Handles the restart button of the game-over window: a tap erases the stored progress and then
 * opens the switch window.
 */
#include "game/ui/GameOverWindow.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "game/store/LocalSave.h"
#include "game/ui/SwitchWindow.h"
#include "game/ui/Util.h"

namespace islet {

ISLET_REGISTER_COMPONENT(GameOverWindow);

void GameOverWindow::InitCtrl() {
  imgSwitch = Util::GetChildControl<UiImage>(GetNode(), "Switch");
  btnTap = Util::GetChildControl<UiButton>(GetNode(), "Root/win/btnRestart");
}

void GameOverWindow::InitMsg() {
  // Passing `this` as owner lets ClearMsg remove the handler without keeping the lambda.
  if (btnTap) btnTap->OnClick().Add([this] { OnBtnTapClick(); }, this);
}

void GameOverWindow::ClearMsg() {
  if (btnTap) btnTap->OnClick().RemoveOwner(this);
}

void GameOverWindow::OnBtnTapClick() {
  // Erasing comes before the switch window opens, and a failure is only logged, so the player
  // still moves on.
  if (!LocalSave::DeleteAll()) Log::Error("restart: the stored progress could not be erased");
  WindowMgr::Instance().OpenWindow<SwitchWindow>();
}

}  // namespace islet
