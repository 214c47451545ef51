#include "game/ui/FacilityWindow.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiButton.h"
#include "game/store/LocalSave.h"
#include "game/framework/ObjectPool.h"
#include "game/bus/Send.h"
#include "game/guide/GuideMgr.h"
#include "game/production/TaskInfo.h"
#include "game/world/CurWorld.h"
#include "game/ui/ListLayout.h"
#include "game/ui/MainWindow.h"
#include "game/ui/Util.h"

namespace islet {

ISLET_REGISTER_COMPONENT(FacilityWindow);

void FacilityWindow::InitCtrl() {
  Node* self = GetNode();
  btnClose = Util::GetChildControl<UiButton>(self, "Root/Facility/Top/btnClose");
  itemRoot.Reset(self->Find("Root/Scroll View/Viewport/Content"));
  scroll = Util::GetChildControl<ScrollView>(self, "Root/Scroll View");
  InitFacilityItem();
  scheduleView = std::make_unique<ScheduleView>(self->Find("Root/Schedule"));
}

void FacilityWindow::InitFacilityItem() {
  ClearFacilityItem();
  TaskMgr* tasks = CurWorld::Tasks();
  Node* content = itemRoot.Get();
  if (!tasks || !content) return;
  for (const auto& task : tasks->TaskInfoList()) {
    if (task->TaskType() != TaskType::CreateTask) continue;
    Node* node = ObjectPool::Instance().Get("UI", "CreateUI", content, true);
    if (!node) break;
    itemViewList.push_back(std::make_unique<FacilityItemView>(node));
    itemViewList.back()->SetData(task.get());
  }
  ListLayout::Place(content, kColumns, kItemSize, kItemGap);
  LocalSave::SetBool(IS_INIT_FACILITY, true);
}

void FacilityWindow::OnPreOpen() {
  isOpen = true;
  // Also rebuilt when the list is empty: a world switch clears it after the store's erase,
  // and the window made just then stored the flag for a list that was thrown away.
  if (!LocalSave::GetBool(IS_INIT_FACILITY) || itemViewList.empty()) InitFacilityItem();
  if (scroll) scroll->SetDraggable(GuideMgr::CheckTheGuideIsOver(GuideType::ClickBuild));
  WindowMgr::Instance().CloseWindow<MainWindow>();
  for (auto& item : itemViewList) item->Refresh();
  scheduleView->OnPreOpen();
  Send::SendMsg(SendType::OpenWindow);
  for (auto& item : itemViewList) item->CheckShow();
}

void FacilityWindow::OnOpen() { Send::SendMsg(SendType::CheckGuide, MakeObjs(GuideType::ClickBuild)); }

void FacilityWindow::OnPreClose() {
  isOpen = false;
  WindowMgr::Instance().OpenWindow<MainWindow>();
  Send::SendMsg(SendType::CloseWindow);
  if (GuideMgr::Instance().IsCurGuide(GuideType::ClickBuild)) Send::SendMsg(SendType::StopGuide);
}

void FacilityWindow::InitMsg() {
  if (btnClose) btnClose->OnClick().Add([this] { OnCloseClick(); }, this);
  if (scroll) scroll->OnValueChanged().Add([this](Vector2 p) { ScollCallback(p); }, this);
  for (auto& item : itemViewList) item->InitMsg();
  scheduleView->InitMsg();
}

void FacilityWindow::ClearMsg() {
  if (btnClose) btnClose->OnClick().RemoveOwner(this);
  if (scroll) scroll->OnValueChanged().RemoveOwner(this);
  for (auto& item : itemViewList) item->ClearMsg();
  scheduleView->ClearMsg();
}

void FacilityWindow::ScollCallback(Vector2) {
  for (auto& item : itemViewList) item->CheckShow();
}

void FacilityWindow::OnCloseClick() { WindowMgr::Instance().CloseWindow<FacilityWindow>(); }

void FacilityWindow::ClearFacilityItem() {
  for (auto& item : itemViewList) {
    item->ClearMsg();
    item->Clear();
  }
  itemViewList.clear();
}

Vector3 FacilityWindow::GetFirstItemPos() const {
  return itemViewList.size() > 1 && itemViewList[1]->ItemGO() ? itemViewList[1]->ItemGO()->Position() : Vector3();
}

}  // namespace islet
