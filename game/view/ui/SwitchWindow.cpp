#include "game/view/ui/SwitchWindow.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/tween/ComponentTweens.h"
#include "engine/ui/UiImage.h"
#include "game/model/ads/ADRewardMgr.h"
#include "game/view/camera/CameraMgr.h"
#include "game/model/store/LocalSave.h"
#include "game/model/bus/Send.h"
#include "game/model/framework/ToolMgr.h"
#include "game/model/guide/GuideMgr.h"
#include "game/view/ui/FacilityWindow.h"
#include "game/view/ui/GameOverWindow.h"
#include "game/view/ui/LevelUpWindow.h"
#include "game/view/ui/MainWindow.h"
#include "game/view/ui/NumericalWindow.h"
#include "game/view/ui/Util.h"

namespace islet {

ISLET_REGISTER_COMPONENT(SwitchWindow);

void SwitchWindow::InitCtrl() { imgSwitch = Util::GetChildControl<UiImage>(GetNode(), "Switch"); }

void SwitchWindow::OnOpen() { Switch(); }

void SwitchWindow::Switch() {
  if (!imgSwitch) {
    Log::Warning("SwitchWindow has no fade image; switching without fade");
    Rebuild();
    Finish();
    return;
  }
  Util::SetAlpha(imgSwitch, 0);
  // Real time: the old world's clock stands still until the rebuild.
  ComponentTweens::ColorTo(imgSwitch, Color(0, 0, 0, 1), FADE_TIME)
      .SetUnscaled()
      .OnComplete([this] {
        Rebuild();
        ToolMgr::DelayCallBack([this] { FadeIn(); }, BLACK_TIME);
      });
}

void SwitchWindow::Rebuild() {
  if (FacilityWindow* w = FacilityWindow::Instance()) w->ClearItems();
  if (LevelUpWindow* w = LevelUpWindow::Instance()) w->ClearItems();
  if (NumericalWindow* w = NumericalWindow::Instance()) w->ClearNumerical();
  Send::SendMsg(SendType::ClearWorld);
  // The old world kept running behind the fade since the tap erased the store, and its
  // deliveries and task changes wrote their keys again; erased once more now that it is gone,
  // so the new world loads fresh.
  if (!LocalSave::DeleteAll()) Log::Error("restart: the stored progress could not be erased");
  GuideMgr::Instance().SetGuideOver();
  WindowMgr::Instance().CloseWindow<NumericalWindow>();
  WindowMgr::Instance().CloseWindow<GameOverWindow>();
  ADRewardMgr::Instance().Reset();
  // The boot loads the level again before the send returns, so the camera below sees it.
  Send::SendMsg(SendType::Replay);
  CameraMgr::Instance().RefreshCameraRange();
}

void SwitchWindow::FadeIn() {
  if (!imgSwitch) return;
  ComponentTweens::ColorTo(imgSwitch, Color(0, 0, 0, 0), FADE_TIME).OnComplete([this] { Finish(); });
}

void SwitchWindow::Finish() {
  WindowMgr& windows = WindowMgr::Instance();
  windows.CloseWindow<SwitchWindow>();
  windows.OpenWindow<MainWindow>();
  windows.OpenWindow<NumericalWindow>();
}

}  // namespace islet
