/*
 * Builds one counter view per material child of the root and keeps the shown ones sorted into the
 * fixed x slots. itemViewList owns the views, while showItemList holds plain pointers into it, so
 * the two are emptied together. Warehouse messages refresh the texts or reveal counters, and the
 * effect message looks up a counter's icon as the target for flying icons. ClearNumerical gives
 * the nodes away; the next OnPreOpen takes them back and rebuilds the views.
 */
#include "game/view/ui/NumericalWindow.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/UiRect.h"
#include "game/model/store/LocalSave.h"
#include "game/model/bus/Send.h"
#include "game/view/effects/GainCoinCtrl.h"
#include "game/model/world/CurWorld.h"

namespace islet {

ISLET_REGISTER_COMPONENT(NumericalWindow);

void NumericalWindow::InitCtrl() {
  root.Reset(GetNode()->Find("Root"));
  if (Node* r = root.Get())
    for (const auto& child : r->Children()) counterNodes.emplace_back(child.get());
  InitNumericalItem();
}

void NumericalWindow::InitNumericalItem() {
  itemViewList.clear();
  showItemList.clear();
  if (Node* r = root.Get())
    for (int i = 0; i < r->ChildCount(); ++i) {
      Node* child = r->GetChild(i);
      auto type = EnumFromName<MaterialType>(child->Name());
      if (!type || *type == MaterialType::None) {
        Log::Error("NumericalWindow: " + child->Path() + " is not named after a material kind; skipped");
        continue;
      }
      // The child index i is the view's sort key. Skipped children leave gaps in it, which is
      // harmless because only the order is compared.
      auto view = std::make_unique<NumericalItemView>(child, i);
      view->SetData(*type);
      itemViewList.push_back(std::move(view));
    }
  LocalSave::SetInt(IS_INIT_NUMERIACAL, 1);
}

void NumericalWindow::OnPreOpen() {
  Node* r = root.Get();
  // An empty list with a live root is the state ClearNumerical leaves behind.
  if (itemViewList.empty() && r) {
    for (const Weak<Node>& w : counterNodes)
      if (Node* node = w.Get()) {
        // Nodes are reattached in their original child order, since InitNumericalItem takes each
        // view's sort key from its position under the root.
        node->SetParent(r, false);
        // Show does nothing when the node's state already matches, so a counter must start hidden
        // for its drop-in to play.
        node->SetActive(false);
        if (auto* rect = node->GetComponent<UiRect>()) rect->SetAnchoredY(itemYPos);
      }
    InitNumericalItem();
  }
  // Visibility comes first because RefreshText skips hidden nodes.
  RefreshNumericalItemShow();
  RefreshItemText();
}

const Send::Listener<NumericalWindow> NumericalWindow::kListeners[] = {
    {SendType::RefreshWarehouseText, &NumericalWindow::RefreshItemText},
    {SendType::RefreshWareHouseView, &NumericalWindow::RefreshNumericalItemShow},
    {SendType::ShowGetMaterialEffect, &NumericalWindow::OnShowGetMaterialEffect},
};

void NumericalWindow::InitMsg() { Send::RegisterAll(this, kListeners); }

void NumericalWindow::ClearMsg() {
  Send::UnregisterAll(this, kListeners);
}

void NumericalWindow::OnShowGetMaterialEffect(const Objs& objs) {
  auto* type = ReadObj<MaterialType>(objs, 0);
  auto* start = ReadObj<Vector3>(objs, 1);
  auto* count = ReadObj<int>(objs, 2);
  if (!type || !start || !count) return;
  // The search covers itemViewList, so a counter that is still hidden also yields a target.
  std::optional<Vector3> target = GetMaterialIconPos(*type);
  if (!target) return;
  if (GainCoinCtrl* fly = GainCoinCtrl::Instance()) fly->ShowFlyEffect(0, *start, *target, *count, EnumName(*type));
}

void NumericalWindow::RefreshItemText(const Objs&) {
  for (auto& item : itemViewList) item->RefreshText();
}

void NumericalWindow::RefreshNumericalItemShow(const Objs&) {
  WarehouseMgr* warehouses = CurWorld::Warehouses();
  if (!warehouses) return;
  for (auto& owned : itemViewList) {
    NumericalItemView* item = owned.get();
    bool isShow = warehouses->WarehouseIsUnlock(item->materialType);
    item->Show(isShow);
    if (!isShow || std::find(showItemList.begin(), showItemList.end(), item) != showItemList.end()) continue;
    // Keeps the shown list no longer than itemXPos, which RefreshItemXPos indexes by rank without
    // a bounds check.
    if (showItemList.size() >= itemXPos.size()) {
      Log::Warning("NumericalWindow: no slot left for the " + EnumName(item->materialType) + " counter");
      continue;
    }
    showItemList.push_back(item);
    item->RefreshText();
    SortNumerical();
    // The new counter must be in the list and sorted before its rank is read. With Wood at -265
    // and Copper at -88, a new Stone gets rank 1 and jumps to -88, then Copper slides to 88.
    RefreshItemXPos(item, 0);
    RefreshAllItemXPos();
  }
}

void NumericalWindow::SortNumerical() {
  std::stable_sort(showItemList.begin(), showItemList.end(),
                   [](const NumericalItemView* a, const NumericalItemView* b) { return a->Index < b->Index; });
}

void NumericalWindow::RefreshItemXPos(NumericalItemView* item, float duration) {
  auto it = std::find(showItemList.begin(), showItemList.end(), item);
  if (it == showItemList.end()) return;
  item->MoveX(itemXPos[it - showItemList.begin()], duration);
}

void NumericalWindow::RefreshAllItemXPos() {
  for (NumericalItemView* item : showItemList) RefreshItemXPos(item, kSlideTime);
}

std::optional<Vector3> NumericalWindow::GetMaterialIconPos(MaterialType type) const {
  for (const auto& item : itemViewList)
    if (item->materialType == type) return item->GetIconPos();
  Log::Warning("NumericalWindow: no counter for " + EnumName(type));
  return std::nullopt;
}

void NumericalWindow::ClearNumerical() {
  // Clear needs the views alive, so it runs before the lists drop them; it also stops their x
  // moves.
  for (auto& item : itemViewList) item->Clear();
  itemViewList.clear();
  showItemList.clear();
}

}  // namespace islet
