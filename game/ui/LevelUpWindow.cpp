/*
 * Builds and runs the upgrade list, with one pooled row per level-up task of the current world.
 * Rows are made in InitCtrl, or in OnPreOpen when the stored flag or an empty list calls for it,
 * and refreshed by bus messages while the window listens. Opening closes the HUD and closing
 * brings it back. The window also cooperates with the ClickLevelUp guide, which locks scrolling
 * and is stopped if the window closes during it.
 */
#include "game/ui/LevelUpWindow.h"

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

ISLET_REGISTER_COMPONENT(LevelUpWindow);

void LevelUpWindow::InitCtrl() {
  Node* self = GetNode();
  btnClose = Util::GetChildControl<UiButton>(self, "Root/Facility/Top/btnClose");
  itemRoot.Reset(self->Find("Root/Scroll View/Viewport/Content"));
  scroll = Util::GetChildControl<ScrollView>(self, "Root/Scroll View");
  InitLevelUpItem();
}

void LevelUpWindow::InitLevelUpItem() {
  // Gives back the old rows first, so a repeated call rebuilds the list instead of doubling it.
  ClearLevelUpItem();
  TaskMgr* tasks = CurWorld::Tasks();
  Node* content = itemRoot.Get();
  // Leaves the list empty, which makes the next OnPreOpen try again whatever the stored flag says.
  if (!tasks || !content) return;
  for (const auto& task : tasks->TaskInfoList()) {
    if (task->TaskType() != TaskType::LevelUpTask) continue;
    Node* node = ObjectPool::Instance().Get("UI", "LevelUpUI", content, true);
    if (!node) break;
    itemViewList.push_back(std::make_unique<LevelUpItemView>(node));
    // The row keeps a bare pointer to a task held by the world's list, so rows must be cleared
    // before those tasks are destroyed.
    itemViewList.back()->SetData(task.get());
  }
  ListLayout::Place(content, 1, kItemSize, kItemGap);
  LocalSave::SetInt(IS_INIT_LEVEL_UP, 1);
}

void LevelUpWindow::OnPreOpen() {
  // Also rebuilt when the list is empty: see FacilityWindow::OnPreOpen.
  if (LocalSave::GetInt(IS_INIT_LEVEL_UP) != 1 || itemViewList.empty()) InitLevelUpItem();
  // Dragging stays off until the ClickLevelUp guide is over, since scrolling would move the first
  // row away from the position GetFirstItemPos reported. SetLevelUpWindowScroll turns it on
  // earlier.
  if (scroll) scroll->SetDraggable(GuideMgr::CheckTheGuideIsOver(GuideType::ClickLevelUp));
  WindowMgr::Instance().CloseWindow<MainWindow>();
  RefreshItemView();
  Send::SendMsg(SendType::OpenWindow);
}

void LevelUpWindow::OnOpen() { Send::SendMsg(SendType::CheckGuide, MakeObjs(GuideType::ClickLevelUp)); }

void LevelUpWindow::OnPreClose() {
  WindowMgr::Instance().OpenWindow<MainWindow>();
  Send::SendMsg(SendType::CloseWindow);
  // Only this window's own guide is stopped; another guide that happens to be current carries on.
  if (GuideMgr::Instance().IsCurGuide(GuideType::ClickLevelUp)) Send::SendMsg(SendType::StopGuide);
}

// InitMsg and ClearMsg both walk this table, so an entry added here is registered and unregistered
// without further changes.
const Send::Listener<LevelUpWindow> LevelUpWindow::kListeners[] = {
    {SendType::RefreshLevelUpView, &LevelUpWindow::RefreshItemView},
    {SendType::RefreshWarehouseText, &LevelUpWindow::RefreshItemView},
    {SendType::SetLevelUpWindowScroll, &LevelUpWindow::OnSetLevelUpWindowScroll},
};

void LevelUpWindow::InitMsg() {
  if (btnClose) btnClose->OnClick().Add([this] { OnCloseClick(); }, this);
  // Wires only the rows that exist now. InitLevelUpItem does not wire the ones it makes, so the
  // list has to be built before this call.
  for (auto& item : itemViewList) item->InitMsg();
  Send::RegisterAll(this, kListeners);
}

void LevelUpWindow::ClearMsg() {
  if (btnClose) btnClose->OnClick().RemoveOwner(this);
  for (auto& item : itemViewList) item->ClearMsg();
  Send::UnregisterAll(this, kListeners);
}

void LevelUpWindow::RefreshItemView(const Objs&) {
  for (auto& item : itemViewList) item->Refresh();
}

void LevelUpWindow::OnSetLevelUpWindowScroll(const Objs&) {
  if (scroll) scroll->SetDraggable(true);
}

void LevelUpWindow::OnCloseClick() { WindowMgr::Instance().CloseWindow<LevelUpWindow>(); }

void LevelUpWindow::ClearLevelUpItem() {
  for (auto& item : itemViewList) {
    // The row stops listening before its node is given up and clear() destroys its view; otherwise
    // a message or tap could reach a dead object.
    item->ClearMsg();
    item->Clear();
  }
  itemViewList.clear();
}

// ItemGO reads a weak reference, so a row whose node has been destroyed also yields the zero
// vector.
Vector3 LevelUpWindow::GetFirstItemPos() const {
  return !itemViewList.empty() && itemViewList[0]->ItemGO() ? itemViewList[0]->ItemGO()->Position() : Vector3();
}

}  // namespace islet
