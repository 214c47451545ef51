/*
 * Keeps a worker's units per kind together with their running total weight, so that room and
 * fullness are answered without adding up the load. SetData binds the worker and its upgrade, then
 * fills the map once. Each change of the load ends by telling the worker, which has the world
 * count it again.
 */
#include "game/model/workers/Backpack.h"

#include "engine/core/Log.h"
#include "game/model/production/TaskInfo.h"
#include "game/model/production/TaskMgr.h"
#include "game/model/workers/CharacterInfo.h"
#include "game/model/world/WorldInfo.h"

namespace islet {

void Backpack::SetData(CharacterInfo* info) {
  itemInfo = info;
  WorldInfo* world = info ? info->GetWorldInfo() : nullptr;
  backpackInfo = world ? world->GetTaskMgr().GetBackpackInfo() : nullptr;
  InitBackpack();
}

void Backpack::InitBackpack() {
  if (isInit) return;
  isInit = true;
  for (MaterialType m : CollectMap::AllMaterial) curMaterialDic.Insert(m, 0);
  curHeavy = 0;
  RefreshLimit();
}

void Backpack::RefreshLimit() {
  // At level 3 the limit is 2 + 3 * 2 = 8 weight units, not pieces.
  if (backpackInfo) maxheavy = baseLimit + backpackInfo->Level() * limitMul;
}

int Backpack::Weight(MaterialType type) {
  const int* w = CollectMap::MaterialHeavyDic.Find(type);
  if (!w) {
    Log::Error("no backpack weight for material " + EnumName(type));
    return 0;
  }
  return *w;
}

void Backpack::MaterialChange(MaterialType type, int count) {
  int& n = curMaterialDic[type];
  n += count;
  // The array mirrors the map and has to change with it: GetMaterialCount reads only the array,
  // the Has methods only the map.
  if (size_t i = static_cast<size_t>(type); i < counts.size()) counts[i] = n;
  curHeavy += count * Weight(type);
  if (itemInfo) itemInfo->LoadChanged();
}

int Backpack::GetCanInMaterialCount(MaterialType type) const {
  int w = Weight(type);
  // Whole units only: limit 8, load 5 and weight 2 leave room for 1. A kind without a weight gets
  // no room, which also avoids dividing by zero.
  return w == 0 ? 0 : (maxheavy - curHeavy) / w;
}

int Backpack::GetCanInMaterialCount(CollectType type) const {
  return GetCanInMaterialCount(CollectMap::CollectTypeToMaterialType(type));
}

int Backpack::GetMaterialCount(MaterialType type) const {
  size_t i = static_cast<size_t>(type);
  return i < counts.size() ? counts[i] : 0;
}

void Backpack::ClearAllMaterial() {
  for (MaterialType m : CollectMap::AllMaterial) curMaterialDic[m] = 0;
  counts.fill(0);
  curHeavy = 0;
  if (itemInfo) itemInfo->LoadChanged();
}

bool Backpack::HasMaterial() const {
  for (auto& [m, n] : curMaterialDic)
    if (n > 0) return true;
  return false;
}

bool Backpack::HasExceptMaterialOther(MaterialType type) const {
  for (auto& [m, n] : curMaterialDic)
    if (m != type && n > 0) return true;
  return false;
}

}  // namespace islet
