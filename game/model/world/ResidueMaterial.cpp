/*
 * Sums each material over the areas into two tables, collectable and reserved, which one recount
 * rewrites together; the queries only look up the last result and find nothing before the first
 * recount.
 */
#include "game/model/world/ResidueMaterial.h"

#include "game/model/workers/CollectMap.h"
#include "game/model/world/AreaInfo.h"

namespace islet {

// Keeps a reference: WorldInfo fills the list after this is built, and the recount must see those
// areas.
ResidueMaterial::ResidueMaterial(const std::vector<std::unique_ptr<AreaInfo>>& areas) : areas(areas) {}

bool ResidueMaterial::HasMaterial(MaterialType m) const {
  const int* n = residueMaterialDic.Find(m);
  return n && *n > 0;
}

int ResidueMaterial::GetMaterialReserveCount(MaterialType m) const {
  const int* n = reserveMaterialDic.Find(m);
  return n ? *n : 0;
}

void ResidueMaterial::RefreshResidueMaterial() {
  // The areas share one world, so its buildings are read once; a locked area counts nothing.
  AreaInfo::KindUnlocks unlocks;
  for (const auto& area : areas)
    if (area->IsUnlock()) {
      unlocks = area->GetKindUnlocks();
      break;
    }
  for (MaterialType m : CollectMap::AllMaterial) {
    int residue = 0, reserved = 0;
    for (const auto& area : areas) {
      residue += area->GetResidueMaterialCount(m, false, unlocks);
      reserved += area->GetResidueMaterialCount(m, true, unlocks);
    }
    // Stored even when 0, so that a kind that ran out loses its old count.
    residueMaterialDic[m] = residue;
    reserveMaterialDic[m] = reserved;
  }
}

}  // namespace islet
