#include "game/view/ads/AdsWindow.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Node.h"
#include "engine/ui/UiButton.h"
#include "game/model/time/OfflineMgr.h"
#include "game/model/bus/Send.h"
#include "game/view/ui/FacilityWindow.h"
#include "game/view/ui/LevelUpWindow.h"
#include "game/view/ui/MainWindow.h"
#include "game/view/ui/ReclamationWindow.h"
#include "game/view/ui/Util.h"

namespace islet {

ISLET_REGISTER_COMPONENT(AdsWindow);

void AdsWindow::OpenWindow(ADRewardType type, std::function<void()> action) {
  AdsWindow* win = Instance();
  if (!win) {
    WindowMgr::Instance().OpenWindow<AdsWindow>();  // logs the missing window
    return;
  }
  // A request for another panel waits until the open one is closed: switching would drop the
  // open panel's action (an ad perhaps already watched) and its amounts.
  if (win->HasOpen() && win->curRewardType != type) {
    win->queued.push_back({type, std::move(action), 0});
    return;
  }
  win->successCallback = std::move(action);
  win->curRewardType = type;
  if (win->btnClose) win->btnClose->GetNode()->SetActive(type != ADRewardType::Offline);
  // Opening an open window runs no hook; the panel must still follow the request.
  if (win->HasOpen()) win->Refresh();
  WindowMgr::Instance().OpenWindow<AdsWindow>();
}

void AdsWindow::OpenOfflineWindow(int64_t seconds) {
  AdsWindow* win = Instance();
  if (win && win->HasOpen()) {
    if (win->curRewardType != ADRewardType::Offline) {
      // Absences waiting for the window add up in one request, within the longest absence.
      for (Request& r : win->queued)
        if (r.type == ADRewardType::Offline) {
          r.offlineSeconds = std::min<int64_t>(r.offlineSeconds + seconds, OfflineMgr::MAX_OFF_TIME);
          return;
        }
      win->queued.push_back({ADRewardType::Offline, nullptr, seconds});
      return;
    }
    // A second absence while the first is still unpaid: both count, up to the longest absence.
    seconds = std::min<int64_t>(win->offlineTime + seconds, OfflineMgr::MAX_OFF_TIME);
  }
  if (win) win->offlineTime = seconds;
  OpenWindow(ADRewardType::Offline, nullptr);
}

bool AdsWindow::IsShowing(ADRewardType type) {
  if (!WindowMgr::Instance().IsOpen(kTypeName)) return false;
  AdsWindow* win = Instance();
  return win && win->curRewardType == type;
}

AdsPanelView* AdsWindow::GetPanel(ADRewardType type) const {
  const std::unique_ptr<AdsPanelView>* view = viewDic.Find(type);
  return view ? view->get() : nullptr;
}

void AdsWindow::InitCtrl() {
  btnClose = Util::GetChildControl<UiButton>(GetNode(), "BG/Top/btnClose");
  AddPanelView(ADRewardType::Resources, "FlyResource");
  AddPanelView(ADRewardType::CarWorker, "Workers");
  AddPanelView(ADRewardType::Manager, "Manager");
  AddPanelView(ADRewardType::Boost, "Boost");
  AddPanelView(ADRewardType::Schedule, "Waiting  List");
  AddPanelView(ADRewardType::Offline, "Offline");
  playingView = std::make_unique<AdPlayingView>(GetNode());
}

void AdsWindow::Update() {
  if (playingView && HasOpen()) playingView->Refresh(EnumName(curRewardType));
}

void AdsWindow::AddPanelView(ADRewardType type, const char* childName) {
  if (viewDic.Contains(type)) return;
  Node* child = GetNode()->Find(childName);
  if (!child) {
    Log::Warning(std::string("AdsWindow has no panel ") + childName);
    return;
  }
  viewDic.Insert(type, std::make_unique<AdsPanelView>(this, child, type));
}

void AdsWindow::OnPreOpen() {
  WindowMgr::Instance().CloseWindow<MainWindow>();
  Refresh();
  Send::SendMsg(SendType::OpenWindow);
}

void AdsWindow::Refresh() {
  for (auto& [type, view] : viewDic) view->Show(type == curRewardType);
}

void AdsWindow::OnClose() {
  // The HUD comes back only over the world: a full-screen list the ad was opened from (or one
  // opened meanwhile) stays on top and brings the HUD back when it closes.
  WindowMgr& windows = WindowMgr::Instance();
  if (!windows.IsOpen(FacilityWindow::kTypeName) && !windows.IsOpen(LevelUpWindow::kTypeName) &&
      !windows.IsOpen(ReclamationWindow::kTypeName))
    windows.OpenWindow<MainWindow>();
  if (playingView) playingView->Reset();
  BaseWindow::OnClose();
  Send::SendMsg(SendType::CloseWindow);
  if (queued.empty()) return;
  Request next = std::move(queued.front());
  queued.pop_front();
  if (next.type == ADRewardType::Offline)
    OpenOfflineWindow(next.offlineSeconds);
  else
    OpenWindow(next.type, std::move(next.action));
}

void AdsWindow::InitMsg() {
  if (btnClose) btnClose->OnClick().Add([this] { OnCloseClick(); }, this);
}

void AdsWindow::ClearMsg() {
  if (btnClose) btnClose->OnClick().RemoveOwner(this);
}

void AdsWindow::OnCloseClick() { WindowMgr::Instance().CloseWindow<AdsWindow>(); }

void AdsWindow::SuccessAD() {
  // Moved out first: the action may open this window again with a new action.
  std::function<void()> action = std::move(successCallback);
  successCallback = nullptr;
  if (action) action();
  WindowMgr::Instance().CloseWindow<AdsWindow>();
}

}  // namespace islet
