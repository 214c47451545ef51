/*
 * Builds and runs a full-screen list with one pooled item per task of the chosen type. Two windows
 * share the code and differ through T::kShape and their Item class. OnPreOpen rebuilds the items
 * if needed, closes the main window and refreshes; OnOpen then asks for the guide check, and
 * OnPreClose brings the main window back. Items hold borrowed task pointers and captured handlers,
 * so ClearItems is the way to drop them.
 */
#include "game/view/ui/TaskListWindow.h"

#include "engine/core/Node.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiButton.h"
#include "game/model/bus/Send.h"
#include "game/view/framework/ObjectPool.h"
#include "game/model/guide/GuideMgr.h"
#include "game/model/production/TaskInfo.h"
#include "game/model/store/LocalSave.h"
#include "game/view/ui/FacilityWindow.h"
#include "game/view/ui/LevelUpWindow.h"
#include "game/view/ui/ListLayout.h"
#include "game/view/ui/MainWindow.h"
#include "game/view/ui/Util.h"
#include "game/model/world/CurWorld.h"

namespace islet {

template <class T, class Item>
void TaskListWindow<T, Item>::InitCtrl() {
  Node* self = this->GetNode();
  btnClose = Util::GetChildControl<UiButton>(self, "Root/Facility/Top/btnClose");
  itemRoot.Reset(self->Find("Root/Scroll View/Viewport/Content"));
  scroll = Util::GetChildControl<ScrollView>(self, "Root/Scroll View");
  InitItems();
}

template <class T, class Item>
void TaskListWindow<T, Item>::InitItems() {
  const TaskListShape& shape = T::kShape;
  // Clearing first returns earlier items to the pool, so a rebuild never doubles the list.
  ClearItems();
  TaskMgr* tasks = CurWorld::Tasks();
  Node* content = itemRoot.Get();
  // Leaves before the flag is stored, so the next opening tries again.
  if (!tasks || !content) return;
  for (const auto& task : tasks->TaskInfoList()) {
    if (task->TaskType() != shape.taskType) continue;
    Node* node = ObjectPool::Instance().Get("UI", shape.itemTemplate, content, true);
    // With no node from the pool the loop stops; the items made so far are still laid out and the
    // flag is stored.
    if (!node) break;
    itemViewList.push_back(std::make_unique<Item>(node));
    // The item gets a raw pointer; the task stays in the task manager's list.
    itemViewList.back()->SetData(task.get());
  }
  ListLayout::Place(content, shape.columns, shape.itemSize, shape.itemGap);
  LocalSave::SetInt(shape.builtKey, 1);
}

template <class T, class Item>
void TaskListWindow<T, Item>::OnPreOpen() {
  isOpen = true;
  // Either condition is enough: a stored 1 with an empty list rebuilds, and so does a filled list
  // without the flag. A world with no task of this type therefore rebuilds at each opening.
  if (LocalSave::GetInt(T::kShape.builtKey) != 1 || itemViewList.empty()) InitItems();
  // The list can be dragged only once the check for its guide step returns true.
  if (scroll) scroll->SetDraggable(GuideMgr::CheckTheGuideIsOver(T::kShape.guide));
  WindowMgr::Instance().CloseWindow<MainWindow>();
  RefreshItemView();
  OnItemsRefreshed();
  // Sent after the refresh and with isOpen already true, so a receiver finds the list up to date.
  Send::SendMsg(SendType::OpenWindow);
}

template <class T, class Item>
void TaskListWindow<T, Item>::OnOpen() {
  Send::SendMsg(SendType::CheckGuide, MakeObjs(T::kShape.guide));
}

template <class T, class Item>
void TaskListWindow<T, Item>::OnPreClose() {
  isOpen = false;
  WindowMgr::Instance().OpenWindow<MainWindow>();
  Send::SendMsg(SendType::CloseWindow);
  // StopGuide goes out only if this list's own step is the current one; another step is left
  // alone.
  if (GuideMgr::Instance().IsCurGuide(T::kShape.guide)) Send::SendMsg(SendType::StopGuide);
}

template <class T, class Item>
void TaskListWindow<T, Item>::InitMsg() {
  if (btnClose) btnClose->OnClick().Add([this] { OnCloseClick(); }, this);
  // Reaches only the items in the list at this moment; items built later need their own InitMsg.
  for (auto& item : itemViewList) item->InitMsg();
}

template <class T, class Item>
void TaskListWindow<T, Item>::ClearMsg() {
  if (btnClose) btnClose->OnClick().RemoveOwner(this);
  for (auto& item : itemViewList) item->ClearMsg();
}

template <class T, class Item>
void TaskListWindow<T, Item>::RefreshItemView(const Objs&) {
  for (auto& item : itemViewList) item->Refresh();
}

template <class T, class Item>
void TaskListWindow<T, Item>::OnCloseClick() {
  WindowMgr::Instance().CloseWindow<T>();
}

template <class T, class Item>
void TaskListWindow<T, Item>::ClearItems() {
  for (auto& item : itemViewList) {
    // The handler goes before the node does: a recycled button would otherwise still call into a
    // view destroyed by the clear below.
    item->ClearMsg();
    item->Clear();
  }
  itemViewList.clear();
}

template <class T, class Item>
Vector3 TaskListWindow<T, Item>::GetFirstItemPos() const {
  size_t i = T::kShape.guideItem;
  // Covers both a list too short for the index (two items, index 2) and an item whose node is
  // gone.
  return i < itemViewList.size() && itemViewList[i]->ItemGO() ? itemViewList[i]->ItemGO()->Position() : Vector3();
}

template <class T, class Item>
Node* TaskListWindow<T, Item>::GetFirstItemButton() const {
  size_t i = T::kShape.guideItem;
  return i < itemViewList.size() ? itemViewList[i]->BuildButtonGO() : nullptr;
}

// The two lists of the game.
template class TaskListWindow<FacilityWindow, FacilityItemView>;
// The member bodies are in a .cpp, so each list type needs its explicit instantiation here, or its
// window fails to link.
template class TaskListWindow<LevelUpWindow, LevelUpItemView>;

}  // namespace islet
