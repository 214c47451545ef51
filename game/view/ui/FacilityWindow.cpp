#include "game/view/ui/FacilityWindow.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiRect.h"

namespace islet {

ISLET_REGISTER_COMPONENT(FacilityWindow);

void FacilityWindow::InitCtrl() {
  TaskListWindow::InitCtrl();
  scheduleView = std::make_unique<ScheduleView>(GetNode()->Find("Root/Schedule"));
}

void FacilityWindow::OnPreOpen() {
  TaskListWindow::OnPreOpen();
  // Placed under the screen first: a window opened for the first time has not been yet, and
  // the items would be judged by where they are not.
  UiRect::Layout(GetNode());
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
