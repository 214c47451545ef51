#pragma once
#include <array>

#include "engine/core/OrderedMap.h"
#include "game/model/workers/WorkerEnums.h"

namespace islet {

// The economy's shared lookup tables: which material a collect kind yields, how heavy one unit
// is in a backpack, how high one carried item stacks, and the one order in which every loop
// over all materials walks (backpack clearing, warehouse loading, the island's residue count).
class CollectMap {
 public:
  CollectMap() = delete;

  // Backpack weight of one unit; filled by InitMaterialHeavyDic. None has no entry.
  static OrderedMap<MaterialType, int> MaterialHeavyDic;
  // Height one carried item adds to the carry stack; filled by InitMaterialHeavyDic.
  static OrderedMap<MaterialType, float> MaterialHightDic;
  // Wood, Stone, Food, Copper, Steel: the order of every loop over all materials.
  static constexpr std::array<MaterialType, 5> AllMaterial = {MaterialType::Wood, MaterialType::Stone,
                                                              MaterialType::Food, MaterialType::Copper,
                                                              MaterialType::Steel};

  // Fills both dictionaries in AllMaterial order. The boot calls it once; a second call leaves
  // the same content.
  static void InitMaterialHeavyDic();
  // The material a collect kind yields; None for a value outside the nine kinds.
  static MaterialType CollectTypeToMaterialType(CollectType type);
};

}  // namespace islet
