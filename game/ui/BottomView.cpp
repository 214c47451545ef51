/*
 * Drives the build and upgrade buttons of the HUD, turning bus messages and the state of the
 * current world into what each one shows and whether it can be tapped. Building is blocked while
 * an island fill runs, and the upgrade button depends on the Food warehouse being unlocked. World
 * state is read when the view is built and again in OnPreOpen; between InitMsg and ClearMsg the
 * messages keep it current.
 */
#include "game/ui/BottomView.h"

#include "engine/core/Node.h"
#include "game/framework/Send.h"
#include "game/ui/CurWorld.h"

namespace islet {

BottomView::BottomView(Node* node)
    : itemGO(node),
      createButton(node ? node->Find("BtnFac") : nullptr, BottomButtonType::Create),
      levelUpButton(node ? node->Find("BtnCar") : nullptr, BottomButtonType::LevelUp) {
  levelUpButton.ShowButton(FoodWarehouseUnlocked(), true);
  RefreshTip();
}

// Without a current world this answers false, which leaves the build button enabled.
bool BottomView::IsInFillIsland() {
  TaskMgr* tasks = CurWorld::Tasks();
  return tasks && tasks->IsInFillIsland();
}

bool BottomView::FoodWarehouseUnlocked() {
  WarehouseMgr* warehouses = CurWorld::Warehouses();
  return warehouses && warehouses->WarehouseIsUnlock(MaterialType::Food);
}

// Reads the world afresh, because messages sent while the view was unregistered never reached it.
void BottomView::OnPreOpen() {
  createButton.SetButtonActive(!IsInFillIsland());
  levelUpButton.ShowButton(FoodWarehouseUnlocked(), false);
  RefreshTip();
}

void BottomView::SetButtonActive(bool interactable) { createButton.SetButtonActive(interactable); }

void BottomView::RefreshTip() {
  createButton.RefreshTip();
  levelUpButton.RefreshTip();
}

void BottomView::InitMsg() {
  createButton.InitMsg();
  levelUpButton.InitMsg();
  // Each registration here needs its twin in ClearMsg with the same type and method, or the bus
  // would keep calling this object after it stopped listening.
  Send::Register(SendType::TaskComplete, this, &BottomView::OnTaskComplete);
  Send::Register(SendType::FillIslandOver, this, &BottomView::OnFillIslandOver);
  Send::Register(SendType::ToIslandFilling, this, &BottomView::OnToIslandFilling);
  Send::Register(SendType::RefreshButtonTip, this, &BottomView::OnRefreshButtonTip);
  Send::Register(SendType::ShowLevelUpButton, this, &BottomView::OnShowLevelUpButton);
}

void BottomView::ClearMsg() {
  createButton.ClearMsg();
  levelUpButton.ClearMsg();
  Send::Unregister(SendType::TaskComplete, this, &BottomView::OnTaskComplete);
  Send::Unregister(SendType::FillIslandOver, this, &BottomView::OnFillIslandOver);
  Send::Unregister(SendType::ToIslandFilling, this, &BottomView::OnToIslandFilling);
  Send::Unregister(SendType::RefreshButtonTip, this, &BottomView::OnRefreshButtonTip);
  Send::Unregister(SendType::ShowLevelUpButton, this, &BottomView::OnShowLevelUpButton);
}

// Shows the button on the sender's word, without asking FoodWarehouseUnlocked; the next OnPreOpen
// goes by the warehouse again.
void BottomView::OnShowLevelUpButton(const Objs&) { levelUpButton.ShowButton(true, true); }

// A task completing during a fill must not free the build button.
void BottomView::OnTaskComplete(const Objs&) { SetButtonActive(!IsInFillIsland()); }

// Enables the button outright instead of asking IsInFillIsland, so the result doesn't depend on
// whether the task manager has already left the fill state when this message arrives.
void BottomView::OnFillIslandOver(const Objs&) {
  SetButtonActive(true);
  RefreshTip();
}

void BottomView::OnToIslandFilling(const Objs&) {
  SetButtonActive(false);
  RefreshTip();
}

void BottomView::OnRefreshButtonTip(const Objs&) { RefreshTip(); }

}  // namespace islet
