#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "game/model/workers/WorkerEnums.h"

namespace islet {

class CharacterInfo;
class WorldInfo;

// The world's four warehouses (Wood, Stone, Food, Copper; Steel has none). A warehouse exists
// once its task first completed; it stores a count (persisted) up to a limit that follows its
// task's level. Workers serving a task fetch from it after reserving what they will take;
// idle workers fill it; Food in the tent pays for upgrades. Reservations are kept per worker
// and never go below zero, so one worker's release cannot eat another's. Owned by WorldInfo.
class WarehouseMgr {
 public:
  // The most of one material a store may hold; sums of it stay inside an int.
  static constexpr int kMaxCount = 1000000000;
  static constexpr const char* WAREHOUSE_UNLOCK = "WarehouseUnlock";
  static constexpr const char* WAREHOUSE_COUNT = "WarehouseCount";

  explicit WarehouseMgr(WorldInfo* worldInfo);

  // Restores every stored warehouse and its count, in material order.
  void SetData();
  // The stored unlock flag.
  bool WarehouseIsUnlock(MaterialType type) const;
  // Adds the kind with count 0 and its current limit; an existing warehouse is kept as it is.
  void AddWarehouse(MaterialType type);
  // Adds the kind, stores the flag and posts RefreshWareHouseView.
  void WarehouseUnlock(MaterialType type);
  // BaseLimit + LimitMul x (L - 1) for the level of the kind's task; 0 (logged) when the
  // warehouse row or the task is missing.
  int GetLimit(MaterialType type) const;
  // Recomputes the kind's limit and posts RefreshWarehouseText.
  void RefreshLimit(MaterialType type);
  // Adds `count` to the stock (negative takes), floored at 0, stored. With needLimit an addition
  // stops at the limit unless the stock already was above it. Ignored without a warehouse.
  void MaterialChange(MaterialType type, int count, bool needLimit);
  int GetMaterialCount(MaterialType type) const;
  int GetMaterialMaxCount(MaterialType type) const;
  bool IsMax(MaterialType type) const;
  // Every unlocked warehouse full; true while none is unlocked.
  bool IsAllMax() const;
  // The first warehouse, in unlock order, below its limit; None when all are full.
  MaterialType GetNoMaxMaterial() const;
  // The kind a worker without a task should gather for the warehouses: one whose stock plus
  // what is under way stays below the limit and that the island still offers; Food first.
  MaterialType GetNoMaxMaterialAndHas();
  // Adds `count` to the units `worker` will fetch (negative releases); the worker's share and
  // the total never go below 0. Ignored without a warehouse.
  void ReserveWarehouse(MaterialType type, int count, const CharacterInfo* worker = nullptr);
  // Units of the kind promised to workers; 0 without a warehouse.
  int GetReserveCount(MaterialType type) const;
  int GetReserveCount(MaterialType type, const CharacterInfo* worker) const;
  // Releases everything `worker` reserved.
  void ClearReserve(const CharacterInfo* worker);
  // Releases every reservation of every worker.
  void ClearAllReserve();

  std::string GetBaseSaveKey() const;
  std::string GetSaveKey(std::string_view key) const;
  const OrderedMap<MaterialType, int>& Warehouses() const { return warehouseDic; }

 private:
  void CheckOverRange(MaterialType type) const;

  WorldInfo* worldInfo;
  OrderedMap<MaterialType, int> warehouseDic;
  OrderedMap<MaterialType, int> warehouseMaxDic;
  OrderedMap<MaterialType, int> warehouseLevelDic;
  OrderedMap<MaterialType, int> warehouseReserveDic;
  // Each worker's share of warehouseReserveDic.
  std::map<const CharacterInfo*, OrderedMap<MaterialType, int>> characterReserveDic;
  std::vector<MaterialType> getMaterialList;
};

}  // namespace islet
