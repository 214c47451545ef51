#pragma once
#include <memory>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "game/bus/Objs.h"
#include "game/bus/Send.h"
#include "game/workers/WorkerEnums.h"

namespace islet {

class AreaView;

// The island's counts of collectable and reserved material, summed over the world view's area
// views and recounted on RefreshResidueMaterial. The planners ask them through the world's
// island queries. Part of the WorldView.
class ResidueMaterial {
 public:
  explicit ResidueMaterial(const std::vector<std::unique_ptr<AreaView>>& areas);

  bool HasMaterial(MaterialType m) const;
  int GetMaterialReserveCount(MaterialType m) const;
  // Recounts the collectable and reserved material of every kind over the areas.
  void RefreshResidueMaterial();

  void InitMsg();
  void ClearMsg();

 private:
  static const Send::Listener<ResidueMaterial> kListeners[];

  void OnRefreshResidueMaterial(const Objs& objs);

  const std::vector<std::unique_ptr<AreaView>>& areas;
  OrderedMap<MaterialType, int> residueMaterialDic;
  OrderedMap<MaterialType, int> reserveMaterialDic;
};

}  // namespace islet
