/*
 * Decides when the island-filling button is offered and ties the HUD's buttons, BottomView and
 * reward strip to the window's life cycle. InitCtrl builds the views that the other overrides use,
 * so it must run first. The button's visibility is worked out on opening and again after
 * TaskComplete and CharacterToActive; a tap hands the next area's index to ReclamationWindow. The
 * reward strip gets its data in OnOpen, is updated while isOpen holds and is cleared in OnClose.
 */
#include "game/view/ui/MainWindow.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/ui/UiButton.h"
#include "game/view/ads/RewardTimePanelProxy.h"
#include "game/model/bus/Send.h"
#include "game/model/refdata/RefWorld.h"
#include "game/model/world/CurWorld.h"
#include "game/view/ui/ReclamationWindow.h"
#include "game/view/ui/SettingWindow.h"
#include "game/view/ui/Util.h"

namespace islet {

ISLET_REGISTER_COMPONENT(MainWindow);

MainWindow::MainWindow() = default;
MainWindow::MainWindow(const MainWindow& o) : BaseWindowWrapper<MainWindow>(o) {}
MainWindow::~MainWindow() = default;

bool MainWindow::CanStartReclamation() {
  WorldInfo* world = CurWorld::Info();
  if (!world) return false;
  TaskMgr& tasks = world->GetTaskMgr();
  const RefWorld* ref = world->GetRefWorld();
  int unlocked = world->GetUnlockAreaCount();
  // The null test on ref must stay ahead of the LandCount read; a null ref makes the answer false.
  return !tasks.IsInFillIsland() && ref && unlocked != ref->LandCount && !world->HasWaitRescued() &&
         !tasks.CurTask();
}

bool MainWindow::CanOfferReclamation() {
  WorldInfo* world = CurWorld::Info();
  // CanStartReclamation returns false without a world, so it must stay the left operand: the right
  // one dereferences world.
  return CanStartReclamation() &&
         TaskMgr::LevelOf(world->GetTaskMgr().GetShovelInfo()) >= world->GetUnlockAreaCount();
}

void MainWindow::InitCtrl() {
  Node* self = GetNode();
  btnReclamation = Util::GetChildControl<UiButton>(self, "Root/BtnReclamation");
  btnSetting = Util::GetChildControl<UiButton>(self, "Root/BtnSetting");
  bottomView = std::make_unique<BottomView>(self->Find("Root/Button"));
  rewardTimePanel = std::make_unique<RewardTimePanelProxy>(self->Find("Root/ADRewardTime"));
}

void MainWindow::OnPreOpen() {
  bottomView->OnPreOpen();
  isOpen = true;
  CheckShowReclamation();
}

void MainWindow::OnOpen() { rewardTimePanel->SetData(); }

void MainWindow::OnClose() {
  BaseWindow::OnClose();
  isOpen = false;
  rewardTimePanel->ClearData();
}

void MainWindow::Update() {
  if (isOpen && rewardTimePanel) rewardTimePanel->m_Update();
}

const Send::Listener<MainWindow> MainWindow::kListeners[] = {
    {SendType::TaskComplete, &MainWindow::OnTaskComplete},
    {SendType::ADRewardShow, &MainWindow::OnADRewardShow},
    {SendType::CharacterToActive, &MainWindow::OnCharacterToActive},
};

void MainWindow::InitMsg() {
  bottomView->InitMsg();
  if (btnReclamation) btnReclamation->OnClick().Add([this] { OnReclamationClick(); }, this);
  // The lambda captures nothing, but `this` is still passed as owner because ClearMsg removes the
  // handler by owner.
  if (btnSetting) btnSetting->OnClick().Add([] { WindowMgr::Instance().OpenWindow<SettingWindow>(); }, this);
  Send::RegisterAll(this, kListeners);
}

void MainWindow::ClearMsg() {
  bottomView->ClearMsg();
  if (btnReclamation) btnReclamation->OnClick().RemoveOwner(this);
  if (btnSetting) btnSetting->OnClick().RemoveOwner(this);
  Send::UnregisterAll(this, kListeners);
}

void MainWindow::CheckShowReclamation() { ShowBtnReclamation(CanOfferReclamation()); }

void MainWindow::ShowBtnReclamation(bool show) {
  if (btnReclamation) btnReclamation->GetNode()->SetActive(show);
}

void MainWindow::OnReclamationClick() {
  WorldInfo* world = CurWorld::Info();
  if (!world) return;
  // The unlocked count doubles as the next area's index: with 3 areas unlocked, index 3 is passed
  // and shovel level 3 is needed.
  if (ReclamationWindow* win = ReclamationWindow::Instance()) win->OpenReclamationWindow(world->GetUnlockAreaCount());
}

void MainWindow::OnTaskComplete(const Objs&) { CheckShowReclamation(); }

void MainWindow::OnCharacterToActive(const Objs&) { CheckShowReclamation(); }

void MainWindow::OnADRewardShow(const Objs& objs) {
  if (!objs || objs->empty()) return;
  Send::SendMsg(SendType::ADRewardShowBtn, MakeObjs((*objs)[0]));
}

}  // namespace islet
