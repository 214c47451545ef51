/*
 * Keeps each unlocked warehouse's stock, limit and reservations in step, in memory and in the
 * local store. SetData rebuilds the entries from stored flags and counts; after that, stock
 * changes go through MaterialChange, which clamps, stores and posts the refresh messages. Limits
 * are cached copies derived from task levels, so the tasks must be loaded before SetData, and
 * RefreshLimit must follow a level change. Reservations live in memory only, as a total per kind
 * plus the shares of each worker, and both sides must change together.
 */
#include "game/model/production/WarehouseMgr.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "game/model/store/LocalSave.h"
#include "game/model/bus/Send.h"
#include "game/model/guide/GuideType.h"
#include "game/model/production/TaskMgr.h"
#include "game/model/refdata/RefWarehouse.h"
#include "game/model/workers/CollectMap.h"
#include "game/model/world/WorldInfo.h"

namespace islet {

namespace {
// The guide stores 1 here once all its steps are done.
constexpr const char* kGuideOverKey = "GuideOver";
}  // namespace

WarehouseMgr::WarehouseMgr(WorldInfo* world) : worldInfo(world) {}

void WarehouseMgr::SetData() {
  for (MaterialType m : CollectMap::AllMaterial) {
    if (!WarehouseIsUnlock(m)) {
      // A store written before a completion was one transaction may hold the warehouse's
      // building as complete without the warehouse it unlocks.
      const TaskInfo* task = worldInfo->GetTaskMgr().GetWarehouseInfo(m);
      // A kind without a warehouse task stops here too. For a completed task the flag is
      // rewritten, so the next load takes the normal path.
      if (!task || !task->IsComplete()) continue;
      std::string key = GetSaveKey(WAREHOUSE_UNLOCK + EnumName(m));
      Log::Warning(fmt::format("{0} is missing for the completed task {1}; repaired", key, task->TaskId()));
      LocalSave::SetBool(key, true);
    }
    AddWarehouse(m);
    // The stored count is added to the 0 of a fresh entry, so SetData suits a new manager: with 20
    // stored, a second run would give 40. needLimit is false so that a stock saved above the limit
    // survives loading.
    MaterialChange(m, LocalSave::GetIntIn(GetSaveKey(WAREHOUSE_COUNT + EnumName(m)), 0, 0, kMaxCount), false);
  }
}

bool WarehouseMgr::WarehouseIsUnlock(MaterialType type) const {
  return LocalSave::GetBool(GetSaveKey(WAREHOUSE_UNLOCK + EnumName(type)), false);
}

void WarehouseMgr::AddWarehouse(MaterialType type) {
  // Resetting an existing entry would lose its stock and the total of units already reserved.
  if (warehouseDic.Contains(type)) return;
  warehouseLevelDic.Insert(type, 1);
  warehouseDic.Insert(type, 0);
  warehouseMaxDic.Insert(type, GetLimit(type));
  warehouseReserveDic.Insert(type, 0);
}

void WarehouseMgr::WarehouseUnlock(MaterialType type) {
  AddWarehouse(type);
  LocalSave::SetBool(GetSaveKey(WAREHOUSE_UNLOCK + EnumName(type)), true);
  Send::SendMsg(SendType::RefreshWareHouseView);
}

int WarehouseMgr::GetLimit(MaterialType type) const {
  const RefWarehouse* row = RefWarehouse::GetRef(type);
  const TaskInfo* task = worldInfo->GetTaskMgr().GetWarehouseInfo(type);
  // Only a missing task is logged at this point, not a missing row. With BaseLimit 50 and LimitMul
  // 25, level 1 gives 50 and level 3 gives 50 + 25 x 2 = 100.
  if (!row || !task) {
    if (row) Log::Error("no warehouse task for " + EnumName(type) + "; its limit is 0");
    return 0;
  }
  return row->BaseLimit + row->LimitMul * (task->Level() - 1);
}

void WarehouseMgr::RefreshLimit(MaterialType type) {
  if (int* max = warehouseMaxDic.Find(type)) *max = GetLimit(type);
  Send::SendMsg(SendType::RefreshWarehouseText);
}

void WarehouseMgr::MaterialChange(MaterialType type, int count, bool needLimit) {
  int* stored = warehouseDic.Find(type);
  if (!stored) return;
  int before = *stored;
  int max = GetMaterialMaxCount(type);
  int after = before + count;
  // With a limit of 100, adding 10 to 95 stores 100, while adding 10 to 120 stores 130, because a
  // stock already above the limit is not cut back. Takes skip this cap and meet only the floor
  // below: 3 minus 5 stores 0.
  if (before <= max && count >= 1 && needLimit && after > max) after = max;
  if (after < 0) after = 0;
  *stored = after;
  LocalSave::SetInt(GetSaveKey(WAREHOUSE_COUNT + EnumName(type)), after);
  Send::SendMsg(SendType::RefreshWarehouse, MakeObjs(type));
  Send::SendMsg(SendType::RefreshWarehouseText);
  if (LocalSave::GetInt(kGuideOverKey, 0) != 1)
    Send::SendMsg(SendType::CheckGuide, MakeObjs(GuideType::ClickLevelUpButton));
}

int WarehouseMgr::GetMaterialCount(MaterialType type) const {
  const int* n = warehouseDic.Find(type);
  return n ? *n : 0;
}

int WarehouseMgr::GetMaterialMaxCount(MaterialType type) const {
  const int* n = warehouseMaxDic.Find(type);
  return n ? *n : 0;
}

// A kind without a warehouse counts as full, since both lookups give 0.
bool WarehouseMgr::IsMax(MaterialType type) const { return GetMaterialCount(type) >= GetMaterialMaxCount(type); }

bool WarehouseMgr::IsAllMax() const {
  for (auto& [type, count] : warehouseDic)
    if (count < GetMaterialMaxCount(type)) return false;
  return true;
}

MaterialType WarehouseMgr::GetNoMaxMaterial() const {
  for (auto& [type, count] : warehouseDic)
    if (count < GetMaterialMaxCount(type)) return type;
  return MaterialType::None;
}

MaterialType WarehouseMgr::GetNoMaxMaterialAndHas() {
  getMaterialList.clear();
  for (auto& [type, count] : warehouseDic) {
    int underWay = worldInfo->GetCarryingMaterialCount(type, false);
    // Material under way counts as if already delivered, so workers don't overfill a store: at
    // limit 100, a stock of 90 with 10 under way is passed over.
    if (count + underWay < GetMaterialMaxCount(type) && worldInfo->IslandHasMaterial(type))
      getMaterialList.push_back(type);
  }
  if (getMaterialList.empty()) return MaterialType::None;
  if (std::find(getMaterialList.begin(), getMaterialList.end(), MaterialType::Food) != getMaterialList.end())
    return MaterialType::Food;
  return getMaterialList.front();
}

void WarehouseMgr::ReserveWarehouse(MaterialType type, int count, const CharacterInfo* worker) {
  int* total = warehouseReserveDic.Find(type);
  if (!total) return;
  int& share = characterReserveDic[worker][type];
  // A release is cut to what this worker holds: with a share of 3, a count of -5 applies as -3 to
  // both share and total. A null worker is an ordinary map key, so reservations made without a
  // worker share one entry.
  int applied = std::max(-share, count);
  share += applied;
  *total = std::max(0, *total + applied);
  CheckOverRange(type);
}

int WarehouseMgr::GetReserveCount(MaterialType type) const {
  const int* n = warehouseReserveDic.Find(type);
  return n ? *n : 0;
}

int WarehouseMgr::GetReserveCount(MaterialType type, const CharacterInfo* worker) const {
  auto it = characterReserveDic.find(worker);
  if (it == characterReserveDic.end()) return 0;
  const int* n = it->second.Find(type);
  return n ? *n : 0;
}

// The pointer serves only as a key and is not dereferenced. Call this before a worker goes away,
// or a later one at the same address would take over its shares.
void WarehouseMgr::ClearReserve(const CharacterInfo* worker) {
  auto it = characterReserveDic.find(worker);
  if (it == characterReserveDic.end()) return;
  for (auto& [type, share] : it->second)
    if (int* total = warehouseReserveDic.Find(type)) *total = std::max(0, *total - share);
  characterReserveDic.erase(it);
}

void WarehouseMgr::ClearAllReserve() {
  characterReserveDic.clear();
  // The entries stay with 0, because ReserveWarehouse ignores a kind that has none.
  for (auto& [type, n] : warehouseReserveDic) n = 0;
}

// Only reports; the reservation stands even when it exceeds the stock.
void WarehouseMgr::CheckOverRange(MaterialType type) const {
  int reserved = GetReserveCount(type);
  int count = GetMaterialCount(type);
  if (reserved > count) Log::Error(fmt::format("OverRange!!:{0}/{1}", reserved, count));
}

// These strings are the stored format, including the capital H: changing them would leave existing
// saves unread.
std::string WarehouseMgr::GetBaseSaveKey() const { return "WareHouse_" + worldInfo->GetSaveBaseKey(); }

std::string WarehouseMgr::GetSaveKey(std::string_view key) const { return GetBaseSaveKey() + "_" + std::string(key); }

}  // namespace islet
