/*
 * Shows a warehouse's stock as a pile of pooled items that changes one item at a time. Start and
 * the RefreshWarehouse message lead to RefreshWarehouse, which compares stock with pile and starts
 * a routine calling PutMaterial or RemoveMaterial once per unit of difference. The size of
 * warehouseList is both the shown count and the index of the next free slot, so items join and
 * leave only at its end.
 */
#include "game/view/production/WarehouseView.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/view/effects/TransformHelper.h"
#include "game/view/framework/ObjectPool.h"
#include "game/model/bus/Send.h"
#include "game/model/production/WarehouseMgr.h"
#include "game/model/world/WorldInfo.h"
#include "game/model/world/WorldMgr.h"

namespace islet {

void WarehouseView::Load(const nlohmann::json& props) {
  // A missing property silently keeps the present kind; a value of the wrong type or an unknown
  // name keeps it too, but logs a warning.
  auto it = props.find("MaterialType");
  if (it == props.end()) return;
  if (!it->is_string()) {
    Log::Warning("WarehouseView: MaterialType is not a name");
    return;
  }
  if (auto type = EnumFromName<MaterialType>(it->get<std::string>()))
    materialType = *type;
  else
    Log::Warning("WarehouseView: unknown MaterialType " + it->get<std::string>());
}

void WarehouseView::Awake() {
  putRoot.Reset(GetNode()->Find("PutRoot"));
  if (!putRoot) Log::Warning("WarehouseView: " + GetNode()->Path() + " has no PutRoot");
}

const Send::Listener<WarehouseView> WarehouseView::kListeners[] = {
    {SendType::RefreshWarehouse, &WarehouseView::OnRefreshWarehouse},
};

void WarehouseView::OnEnable() { Send::RegisterAll(this, kListeners); }

void WarehouseView::Start() { RefreshWarehouse(); }

void WarehouseView::OnDisable() {
  Send::UnregisterAll(this, kListeners);
  // Ends a change under way, so the pile stays as it is while the view is disabled.
  StopRoutine(coRefresh);
}

void WarehouseView::OnRefreshWarehouse(const Objs& objs) {
  const MaterialType* type = ReadObj<MaterialType>(objs, 0);
  if (type && *type == materialType) RefreshWarehouse();
}

void WarehouseView::RefreshWarehouse() {
  WorldInfo* world = WorldMgr::Instance().CurWorldInfo();
  if (!world) return;
  int n = world->GetWarehouseMgr().GetMaterialCount(materialType);
  int s = ShownCount();
  // A change under way always stops: left running when the pile already matches a new stock,
  // it would go on adding or removing past it.
  StopRoutine(coRefresh);
  if (n == s) return;
  // The routine lives on the view, so it ends with it.
  coRefresh = StartRoutine(this, CoMaterialChange(std::abs(n - s), n > s));
}

Routine WarehouseView::CoMaterialChange(int changeCount, bool isAdd) {
  for (int i = 0; i < changeCount; ++i) {
    if (isAdd)
      PutMaterial();
    else
      RemoveMaterial();
    co_await WaitSeconds{kChangeInterval};
  }
}

void WarehouseView::PutMaterial() {
  Node* root = putRoot.Get();
  // With the slots full nothing is added: a stock of 12 on 10 slots shows 10, and the remaining
  // steps of the routine pass without effect.
  if (!root || ShownCount() >= root->ChildCount()) return;
  Node* slot = root->GetChild(ShownCount());
  Node* item = ObjectPool::Instance().Get("Warehouse", "Warehouse_" + EnumName(materialType), slot, true);
  // Nothing is recorded when the pool yields no item, so the same slot is tried at the next step.
  if (!item) return;
  warehouseList.emplace_back(item);
  changeMaterialGO.Reset(item);
  TransformHelper::PuddingEffect(item, Vector3::One(), Vector3::Zero(), 0.3f);
}

void WarehouseView::RemoveMaterial() {
  // Items destroyed with their slot are simply forgotten.
  while (!warehouseList.empty() && !warehouseList.back()) warehouseList.pop_back();
  if (warehouseList.empty()) return;
  Node* item = warehouseList.back().Get();
  warehouseList.pop_back();
  changeMaterialGO.Reset(item);
  ObjectPool::Instance().Recycle(item, true);
}

ISLET_REGISTER_COMPONENT(WarehouseView);

}  // namespace islet
