/*
 * Keeps a copper count per worker and tells when that count pays for one steel. Workers' messages
 * enter through the three On methods, which drop them until the building is complete; the methods
 * they forward to do not check this themselves.
 */
#include "game/model/production/Forge.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/model/production/TaskInfo.h"
#include "game/model/production/TaskMgr.h"

namespace islet {

bool Forge::IsBuilt() const {
  const TaskInfo* info = tasks.GetForgingInfo();
  // The completion flag stays set once the first level is done, so the forge keeps working while a
  // later level is being built.
  return info && info->IsComplete();
}

void Forge::OnPutCopperToForging(const CharacterInfo* worker, int count) {
  if (IsBuilt()) PutCopper(worker, count);
}

void Forge::OnForgingStart(const CharacterInfo* worker) {
  if (IsBuilt()) ForgingStart(worker);
}

void Forge::OnForgingOver(const CharacterInfo* worker) {
  if (IsBuilt()) ForgingOver(worker);
}

void Forge::PutCopper(const CharacterInfo* worker, int count) { curMaterialCountDic[worker] += count; }

void Forge::ForgingStart(const CharacterInfo* worker) { forgingCharacterList.push_back(worker); }

void Forge::ForgingOver(const CharacterInfo* worker) {
  curMaterialCountDic[worker] = 0;
  // Only one entry is removed, and ForgingStart does not look for duplicates, so each start needs
  // its own over before IsHammerFree turns true.
  auto it = std::find(forgingCharacterList.begin(), forgingCharacterList.end(), worker);
  if (it != forgingCharacterList.end()) forgingCharacterList.erase(it);
}

bool Forge::CanForging(const CharacterInfo* worker) const {
  auto it = curMaterialCountDic.find(worker);
  // At level 1 the need is 3, so a share of 3 passes. At level 4 the need is 0 and even the zero
  // entry left by ForgingOver passes, while a worker with no entry still fails.
  return it != curMaterialCountDic.end() && it->second >= GetNeedCopperCount();
}

int Forge::GetNeedCopperCount() const {
  const TaskInfo* info = IsBuilt() ? tasks.GetForgingInfo() : nullptr;
  if (!info) Log::Error("the forge is asked for its copper cost before its building stands");
  return NEED_COPPER_BASE_COUNT - TaskMgr::LevelOf(info);
}

int Forge::NeedCount(const CharacterInfo* worker) const { return GetNeedCopperCount() - ShareOf(worker); }

int Forge::ShareOf(const CharacterInfo* worker) const {
  auto it = curMaterialCountDic.find(worker);
  return it == curMaterialCountDic.end() ? 0 : it->second;
}

}  // namespace islet
