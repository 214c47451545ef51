/*
 * Keeps the two bottom buttons in step with the task and warehouse managers of the current world.
 * The constructor and OnPreOpen read the state directly, while messages between InitMsg and
 * ClearMsg carry later changes. Both ways end in the same few calls on the buttons.
 */
#include "game/view/ui/BottomView.h"

#include "engine/core/Node.h"
#include "game/model/bus/Send.h"
#include "game/model/world/CurWorld.h"

namespace islet {

BottomView::BottomView(Node* node)
    : itemGO(node),
      createButton(node ? node->Find("BtnFac") : nullptr, BottomButtonType::Create),
      levelUpButton(node ? node->Find("BtnCar") : nullptr, BottomButtonType::LevelUp) {
  levelUpButton.ShowButton(FoodWarehouseUnlocked(), true);
  RefreshTip();
}

bool BottomView::IsInFillIsland() {
  // No task manager counts as no fill, which leaves the build button pressable.
  TaskMgr* tasks = CurWorld::Tasks();
  return tasks && tasks->IsInFillIsland();
}

bool BottomView::FoodWarehouseUnlocked() {
  WarehouseMgr* warehouses = CurWorld::Warehouses();
  return warehouses && warehouses->WarehouseIsUnlock(MaterialType::Food);
}

void BottomView::OnPreOpen() {
  // A fill may have begun or ended while nothing was listening, so the state is read again; the
  // upgrade button switches without its pop-in.
  createButton.SetButtonActive(!IsInFillIsland());
  levelUpButton.ShowButton(FoodWarehouseUnlocked(), false);
  RefreshTip();
}

void BottomView::SetButtonActive(bool interactable) { createButton.SetButtonActive(interactable); }

void BottomView::RefreshTip() {
  createButton.RefreshTip();
  // Returns at once for the upgrade button, since the tip rule covers the Create type alone.
  levelUpButton.RefreshTip();
}

const Send::Listener<BottomView> BottomView::kListeners[] = {
    {SendType::TaskComplete, &BottomView::OnTaskComplete},
    {SendType::FillIslandOver, &BottomView::OnFillIslandOver},
    {SendType::ToIslandFilling, &BottomView::OnToIslandFilling},
    {SendType::RefreshButtonTip, &BottomView::OnRefreshButtonTip},
    {SendType::ShowLevelUpButton, &BottomView::OnShowLevelUpButton},
};

void BottomView::InitMsg() {
  createButton.InitMsg();
  levelUpButton.InitMsg();
  Send::RegisterAll(this, kListeners);
}

void BottomView::ClearMsg() {
  createButton.ClearMsg();
  levelUpButton.ClearMsg();
  Send::UnregisterAll(this, kListeners);
}

void BottomView::OnShowLevelUpButton(const Objs&) { levelUpButton.ShowButton(true, true); }

// A task completing during a fill must not free the build button.
void BottomView::OnTaskComplete(const Objs&) { SetButtonActive(!IsInFillIsland()); }

void BottomView::OnFillIslandOver(const Objs&) {
  // Enabled without asking the task manager, but RefreshTip does ask: the badge returns only if no
  // fill is reported by then.
  SetButtonActive(true);
  RefreshTip();
}

void BottomView::OnToIslandFilling(const Objs&) {
  SetButtonActive(false);
  RefreshTip();
}

void BottomView::OnRefreshButtonTip(const Objs&) { RefreshTip(); }

}  // namespace islet
