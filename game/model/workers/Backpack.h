#pragma once
#include "engine/core/OrderedMap.h"
#include "game/model/workers/CollectMap.h"

namespace islet {

class CharacterInfo;
class TaskInfo;

// What one worker carries: units per material and one weight limit shared by all kinds. The
// worker sizes every plan by the room left here and stops collecting when it is full; the
// limit follows the level of the "Backpack" upgrade. Counts only: the models on the worker's
// back are the carry stack's business.
class Backpack {
 public:
  Backpack() = default;

  // Binds the backpack to its worker and the worker's "Backpack" task (taken from the worker's
  // world), then initialises it. A worker without a world or task leaves the limit at 0.
  void SetData(CharacterInfo* itemInfo);
  // The first call fills the five kinds with 0 and computes the limit; later calls keep the
  // carried counts and the limit.
  void InitBackpack();
  // Recomputes the limit from the "Backpack" level; carried units stay even above the limit.
  void RefreshLimit();
  // Adds `count` units (negative removes) and tells the worker. No clamp and no limit check:
  // callers size their changes by GetCanInMaterialCount.
  void MaterialChange(MaterialType type, int count);
  // How many more units of the kind fit; negative when over the limit.
  int GetCanInMaterialCount(MaterialType type) const;
  int GetCanInMaterialCount(CollectType type) const;
  // At or above the limit (always true while the limit is 0).
  bool IsMax() const { return curHeavy >= maxheavy; }
  // Units of the kind; 0 when the kind has no entry.
  int GetMaterialCount(MaterialType type) const;
  void ClearAllMaterial();
  bool HasMaterial() const;
  // Some kind other than `type` is carried.
  bool HasExceptMaterialOther(MaterialType type) const;

  int MaxHeavy() const { return maxheavy; }
  int CurHeavy() const { return curHeavy; }

 private:
  static int Weight(MaterialType type);

  OrderedMap<MaterialType, int> curMaterialDic;
  // The same counts by MaterialType value, read at every change to keep the world's sums.
  std::array<int, 6> counts{};
  const TaskInfo* backpackInfo = nullptr;
  CharacterInfo* itemInfo = nullptr;
  int maxheavy = 0;
  int baseLimit = 2;
  int limitMul = 2;
  int curHeavy = 0;
  bool isInit = false;
};

}  // namespace islet
