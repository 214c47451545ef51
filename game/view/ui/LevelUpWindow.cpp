/*
 * Ties the upgrade list to the bus: while subscribed, purchases and warehouse changes both run
 * RefreshItemView.
 */
#include "game/view/ui/LevelUpWindow.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/ScrollView.h"

namespace islet {

ISLET_REGISTER_COMPONENT(LevelUpWindow);

// InitMsg and ClearMsg share this table, so a new entry is both registered and removed.
const Send::Listener<LevelUpWindow> LevelUpWindow::kListeners[] = {
    {SendType::RefreshLevelUpView, &LevelUpWindow::RefreshItemView},
    {SendType::RefreshWarehouseText, &LevelUpWindow::RefreshItemView},
    {SendType::SetLevelUpWindowScroll, &LevelUpWindow::OnSetLevelUpWindowScroll},
};

void LevelUpWindow::InitMsg() {
  TaskListWindow::InitMsg();
  Send::RegisterAll(this, kListeners);
}

void LevelUpWindow::ClearMsg() {
  TaskListWindow::ClearMsg();
  Send::UnregisterAll(this, kListeners);
}

void LevelUpWindow::OnSetLevelUpWindowScroll(const Objs&) {
  // LevelUpItemView sends this when the guided purchase click ends its step.
  if (ScrollView* scroll = Scroll()) scroll->SetDraggable(true);
}

}  // namespace islet
