/*
 * Keeps an area's unlock flag, its rise and the counts of what its land offers. SetData comes
 * first, because the save keys and the material counts depend on the world it stores. Unlock
 * starts the rise and UpdateRise ends it. Nodes made by ResourceNodeAt report to the tally, which
 * the counting methods read instead of walking the nodes.
 */
#include "game/model/world/AreaInfo.h"

#include <fmt/format.h>

#include <cstdlib>

#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/services/Analytics.h"
#include "game/model/store/LocalSave.h"
#include "game/model/bus/Send.h"
#include "game/model/guide/GuideType.h"
#include "game/model/production/TaskInfo.h"
#include "game/model/production/TaskMgr.h"
#include "game/model/world/NavRescan.h"
#include "game/model/world/WorldInfo.h"

namespace islet {

void AreaInfo::SetData(WorldInfo* world) {
  // Set before any key is built, since GetSaveKey puts the world's own base key into the name.
  worldInfo = world;
  if (index == 0) LocalSave::SetBool(GetSaveKey(UNLOCK), true);
  isUnlock = LocalSave::GetBool(GetSaveKey(UNLOCK), false);
}

void AreaInfo::Unlock() {
  if (isUnlock) return;
  isUnlock = true;
  LocalSave::SetBool(GetSaveKey(UNLOCK), true);
  // Set before AreaUnlock is posted, so whoever handles the message already sees the land as
  // rising.
  isUping = true;
  riseTimer = 0;
  Send::SendMsg(SendType::AreaUnlock, MakeObjs(this));
  Analytics::Event("UnlockLand", {index + 1});
}

// An index past the end appends just one node, so with 2 nodes the next one must be asked for as 2
// to land in its own place. References handed out stay good as the list grows, because the nodes
// are held by pointer.
ResourceNode& AreaInfo::ResourceNodeAt(CollectType kind, size_t i) {
  auto& nodes = resourceNodes[kind];
  if (i >= nodes.size()) {
    nodes.push_back(std::make_unique<ResourceNode>(kind));
    // The slot passed here is the node's index in this list, which ForEachOffered uses to find it
    // again; reordering or erasing nodes would break that match.
    nodes.back()->CountIn(&tally, kind, nodes.size() - 1);
    return *nodes.back();
  }
  return *nodes[i];
}

const std::vector<std::unique_ptr<ResourceNode>>& AreaInfo::ResourceNodesOf(CollectType kind) const {
  // A shared empty list lets the method return a reference even for an absent kind.
  static const std::vector<std::unique_ptr<ResourceNode>> kNone;
  const auto* nodes = resourceNodes.Find(kind);
  return nodes ? *nodes : kNone;
}

int AreaInfo::GetResidueMaterialCount(CollectType kind, bool isReserve) const {
  const int count = isReserve ? tally.Reserved(kind) : tally.Offered(kind);
#ifndef NDEBUG
  // A change that skipped the tally would skew every plan after it without a trace.
  int scanned = 0;
  // Marks are compared one by one as well as the sum, because the tally keeps them apart from its
  // counts and either could drift alone.
  const auto& nodes = ResourceNodesOf(kind);
  for (size_t i = 0; i < nodes.size(); ++i) {
    scanned += isReserve ? nodes[i]->GetReserveCount() : (nodes[i]->IsOffered() ? 1 : 0);
    if (nodes[i]->IsOffered() != tally.IsOfferedSlot(kind, i)) {
      Log::Error(fmt::format("area {0}: node {1} of {2} is {3}offered but indexed the other way", index, i,
                             EnumName(kind), nodes[i]->IsOffered() ? "" : "not "));
      std::abort();
    }
  }
  if (scanned != count) {
    Log::Error(fmt::format("area {0}: the kept count of {1} differs from a scan ({2} against {3})", index,
                           EnumName(kind), count, scanned));
    std::abort();
  }
#endif
  return count;
}

AreaInfo::KindUnlocks AreaInfo::GetKindUnlocks() const {
  if (!isUnlock || !worldInfo) return {};
  TaskMgr& tasks = worldInfo->GetTaskMgr();
  // The named tasks are kept by the task list: no walk over it by name at every recount.
  auto complete = [](const TaskInfo* t) { return t && t->IsComplete(); };
  return {complete(tasks.GetAxeInfo()), complete(tasks.GetPickaxeInfo()), complete(tasks.GetFarmInfo()),
          complete(tasks.GetFishingRodInfo())};
}

// With 3 loose wood and 4 trees offered, Wood gives 3 before the axe is complete and 7 after.
// Steel comes from no node and gives 0.
int AreaInfo::GetResidueMaterialCount(MaterialType material, bool isReserve, const KindUnlocks& unlocks) const {
  if (!isUnlock || !worldInfo) return 0;
  auto count = [this, isReserve](CollectType kind) { return GetResidueMaterialCount(kind, isReserve); };
  switch (material) {
    case MaterialType::Wood:
      return count(CollectType::OneWood) + (unlocks.axe ? count(CollectType::WoodTree) : 0);
    case MaterialType::Stone:
      return count(CollectType::OneStone) + (unlocks.pickaxe ? count(CollectType::Mineral) : 0);
    case MaterialType::Food:
      // Fishing never runs out; reservations are never made on it.
      return count(CollectType::FoodTree) + (unlocks.farm ? count(CollectType::Farm) : 0) +
             (unlocks.fishingRod && !isReserve ? 99999 : 0);
    case MaterialType::Copper:
      return count(CollectType::OneCopper);
    default:
      return 0;
  }
}

void AreaInfo::UpdateRise(float dt) {
  if (!isUping) return;
  riseTimer += dt;
  if (riseTimer < kRiseTime) return;
  // Cleared before the messages go out, so that whatever they trigger finds the land already up
  // and its nodes can be counted.
  isUping = false;
  Send::SendMsg(SendType::RefreshTask);
  Send::SendMsg(SendType::CheckLink);
  RescanNavMesh();
  Send::SendMsg(SendType::CheckGuide, MakeObjs(GuideType::CameraScale));
  // The new land's nodes count from now on; without this, kinds found only here read as absent.
  Send::SendMsg(SendType::RefreshResidueMaterial);
}

std::string AreaInfo::GetBaseSaveKey() const {
  return fmt::format("Area_{0}_{1}", index, worldInfo ? worldInfo->GetSaveBaseKey() : std::string());
}

std::string AreaInfo::GetSaveKey(std::string_view key) const { return GetBaseSaveKey() + "_" + std::string(key); }

}  // namespace islet
