/*
 * Adds a schedule strip and position-based hiding of items to the shared task list. InitCtrl must
 * run first, because the message methods and OnItemsRefreshed use the strip without a null test.
 */
#include "game/ui/FacilityWindow.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/ui/ScrollView.h"

namespace islet {

ISLET_REGISTER_COMPONENT(FacilityWindow);

void FacilityWindow::InitCtrl() {
  TaskListWindow::InitCtrl();
  scheduleView = std::make_unique<ScheduleView>(GetNode()->Find("Root/Schedule"));
}

void FacilityWindow::OnPreOpen() {
  TaskListWindow::OnPreOpen();
  // Must follow the base call, which refreshes or rebuilds the items; without it their content
  // would wait for the first scroll event to be shown or hidden.
  for (auto& item : ItemViewList()) item->CheckShow();
}

void FacilityWindow::OnItemsRefreshed() { scheduleView->OnPreOpen(); }

void FacilityWindow::InitMsg() {
  TaskListWindow::InitMsg();
  if (ScrollView* scroll = Scroll()) scroll->OnValueChanged().Add([this](Vector2 p) { ScollCallback(p); }, this);
  scheduleView->InitMsg();
}

void FacilityWindow::ClearMsg() {
  TaskListWindow::ClearMsg();
  if (ScrollView* scroll = Scroll()) scroll->OnValueChanged().RemoveOwner(this);
  scheduleView->ClearMsg();
}

void FacilityWindow::ScollCallback(Vector2) {
  for (auto& item : ItemViewList()) item->CheckShow();
}

}  // namespace islet
