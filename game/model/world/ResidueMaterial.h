#pragma once
#include <memory>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "game/model/workers/WorkerEnums.h"

namespace islet {

class AreaInfo;

// The island's counts of collectable and reserved material, summed over the world's areas and
// recounted only when asked (on RefreshResidueMaterial, which every change of a resource node
// posts), so that between two recounts the planners read the counts of the last one. The
// planners ask them through WorldInfo. Part of the WorldInfo.
class ResidueMaterial {
 public:
  explicit ResidueMaterial(const std::vector<std::unique_ptr<AreaInfo>>& areas);

  bool HasMaterial(MaterialType m) const;
  int GetMaterialReserveCount(MaterialType m) const;
  // Recounts the collectable and reserved material of every kind over the areas.
  void RefreshResidueMaterial();

 private:
  const std::vector<std::unique_ptr<AreaInfo>>& areas;
  OrderedMap<MaterialType, int> residueMaterialDic;
  OrderedMap<MaterialType, int> reserveMaterialDic;
};

}  // namespace islet
