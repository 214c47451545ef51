#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "game/model/production/WarehouseMgr.h"
#include "game/model/workers/CharacterInfo.h"
#include "game/view/workers/CharacterView.h"
#include "game/model/workers/CollectMap.h"
#include "game/view/workers/MaterialProxy.h"
#include "game/model/world/ResourceNode.h"
#include "game/model/world/WorldInfo.h"

namespace islet::test {

// What the workers' reservations must keep at every frame: each node's reservation is the sum
// of its workers' entries and equals the collect counts of the workers heading for it or
// collecting there; each warehouse's reservation is the sum of the fetches of the workers on
// their way to it; no count is negative; the world's kept sums of the loads under way equal a
// scan of its workers.
inline ::testing::AssertionResult ReservationsConsistent(WorldInfo& world, const std::vector<MaterialProxy*>& nodes) {
  for (MaterialProxy* proxy : nodes) {
    const ResourceNode* n = proxy->Resource();
    int entries = 0, planned = 0;
    for (CharacterInfo* c : world.CharacterInfoList()) {
      entries += n->GetReserveCount(c);
      if (CharacterView::Of(*c) && CharacterView::Of(*c)->GetCollectMaterialProxy() == proxy)
        planned += c->CollectPlanner().CollectCount();
    }
    if (n->GetReserveCount() != entries || entries != planned)
      return ::testing::AssertionFailure() << proxy->GetNode()->Path() << ": reserved " << n->GetReserveCount()
                                           << ", entries " << entries << ", planned " << planned;
  }
  for (MaterialType m : CollectMap::AllMaterial) {
    int fetches = 0;
    for (CharacterInfo* c : world.CharacterInfoList()) {
      if (c->GetFromeWarehouseCount() < 0 || c->CollectPlanner().CollectCount() < 0)
        return ::testing::AssertionFailure() << "worker " << c->Index() << " plans a negative count";
      if (c->State() == CharacterState::ToWarehouse && CollectMap::CollectTypeToMaterialType(c->CollectState()) == m)
        fetches += c->GetFromeWarehouseCount();
    }
    if (world.GetWarehouseMgr().GetReserveCount(m) != fetches)
      return ::testing::AssertionFailure() << EnumName(m) << " warehouse: reserved "
                                           << world.GetWarehouseMgr().GetReserveCount(m) << ", fetches " << fetches;
  }
  if (world.KeptLoads() != world.ScanLoads())
    return ::testing::AssertionFailure() << "the kept sums of the workers' loads differ from a scan";
  return ::testing::AssertionSuccess();
}

}  // namespace islet::test
