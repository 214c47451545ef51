/*
 * Caches two totals per material, collectable and reserved, so that queries need not walk the
 * areas. The totals change only in RefreshResidueMaterial; between recounts the queries answer
 * from the last one.
 */
#include "game/world/ResidueMaterial.h"

#include "game/areaview/AreaView.h"
#include "game/workers/CollectMap.h"

namespace islet {

const Send::Listener<ResidueMaterial> ResidueMaterial::kListeners[] = {
    {SendType::RefreshResidueMaterial, &ResidueMaterial::OnRefreshResidueMaterial},
};

// Keeps a reference to the caller's list, not a copy: areas added later are counted, and the list
// must outlive this object.
ResidueMaterial::ResidueMaterial(const std::vector<std::unique_ptr<AreaView>>& areas) : areas(areas) {}

void ResidueMaterial::InitMsg() { Send::RegisterAll(this, kListeners); }

void ResidueMaterial::ClearMsg() { Send::UnregisterAll(this, kListeners); }

// A material not yet counted reads as absent, so this is false before the first recount.
bool ResidueMaterial::HasMaterial(MaterialType m) const {
  const int* n = residueMaterialDic.Find(m);
  return n && *n > 0;
}

int ResidueMaterial::GetMaterialReserveCount(MaterialType m) const {
  const int* n = reserveMaterialDic.Find(m);
  return n ? *n : 0;
}

void ResidueMaterial::OnRefreshResidueMaterial(const Objs&) { RefreshResidueMaterial(); }

void ResidueMaterial::RefreshResidueMaterial() {
  for (MaterialType m : CollectMap::AllMaterial) {
    // Sums start at zero and replace the old totals: areas holding 2 and 3 give 5, however often
    // this runs.
    int residue = 0, reserved = 0;
    for (const auto& area : areas) {
      residue += area->GetResidueMaterialCount(m, false);
      reserved += area->GetResidueMaterialCount(m, true);
    }
    residueMaterialDic[m] = residue;
    reserveMaterialDic[m] = reserved;
  }
}

}  // namespace islet
