/*
 * Turns a wanted material into a plan with reserved units. CollectTypeFor picks the collect kind,
 * SetCollectState tries a warehouse fetch and otherwise turns to nature, and the scene starts the
 * walk. Units are reserved before the walk, so later plans count them as taken. At the warehouse
 * GetMaterialFromWarehouse turns the fetch into a load; at a node CollectFromTarget takes one unit
 * per call. ReleaseReservations gives back both kinds of reservation.
 */
#include "game/model/workers/CollectPlanner.h"

#include <algorithm>
#include <optional>

#include "game/model/bus/Send.h"
#include "game/model/production/Forge.h"
#include "game/model/production/TaskInfo.h"
#include "game/model/production/TaskMgr.h"
#include "game/model/production/WarehouseMgr.h"
#include "game/model/workers/CharacterInfo.h"
#include "game/model/workers/CollectMap.h"
#include "game/model/workers/WorkerScene.h"
#include "game/model/world/AreaInfo.h"
#include "game/model/world/ResourceNode.h"
#include "game/model/world/WorldInfo.h"

namespace islet {

namespace {

// A null task counts as not complete, so the tool it stands for is treated as not built.
bool IsComplete(const TaskInfo* named) { return named && named->IsComplete(); }

}  // namespace

bool CollectPlanner::WarehouseHasSpare(MaterialType type) const {
  WorldInfo* worldInfo = owner.GetWorldInfo();
  if (!worldInfo || type == MaterialType::Food) return false;
  WarehouseMgr& wh = worldInfo->GetWarehouseMgr();
  // Reserved units are not spare: a stock of 5 with 5 reserved gives 0 and the answer is false.
  return wh.GetMaterialCount(type) - wh.GetReserveCount(type) >= 1;
}

bool CollectPlanner::IsOfferedForTask(MaterialType type) const {
  WorldInfo* worldInfo = owner.GetWorldInfo();
  return (worldInfo && worldInfo->IslandHasMaterial(type)) || WarehouseHasSpare(type);
}

void CollectPlanner::SetCollectForTask(bool value) {
  isCollectForTask = value;
  owner.LoadChanged();
}

void CollectPlanner::SetWarehouseCollectTargetType(MaterialType type) {
  warehouseCollectTargetType = type;
  owner.LoadChanged();
}

void CollectPlanner::PlanForTask(MaterialType type) {
  SetCollectForTask(true);
  SetCollectState(type);
}

void CollectPlanner::PlanForWarehouse(MaterialType type) {
  // Written straight to the field, because SetCollectForTask calls LoadChanged next; that one call
  // then comes after both values are set.
  warehouseCollectTargetType = type;
  SetCollectForTask(false);
  SetCollectState(type);
}

CollectType CollectPlanner::CollectTypeFor(MaterialType type) const {
  WorkerScene* scene = owner.Scene();
  auto has = [scene](CollectType c) { return scene && scene->HasCollectType(c); };
  TaskMgr& tasks = owner.GetWorldInfo()->GetTaskMgr();
  switch (type) {
    case MaterialType::Wood:
      // The tree needs both the finished axe and a tree in the scene. If either is lacking, the
      // worker falls back to loose wood; stone follows the same pattern.
      return IsComplete(tasks.GetAxeInfo()) && has(CollectType::WoodTree) ? CollectType::WoodTree
                                                                          : CollectType::OneWood;
    case MaterialType::Stone:
      return IsComplete(tasks.GetPickaxeInfo()) && has(CollectType::Mineral) ? CollectType::Mineral
                                                                             : CollectType::OneStone;
    case MaterialType::Food: {
      bool tree = has(CollectType::FoodTree);
      bool rod = IsComplete(tasks.GetFishingRodInfo());
      // With the farm complete the order is farm, food tree, then fish if the rod is complete.
      // Without it, the tree comes before fish. When nothing is there, FoodTree is still returned,
      // and the later search for a node finds none.
      if (IsComplete(tasks.GetFarmInfo())) {
        bool farm = has(CollectType::Farm);
        if (tree || farm) return farm ? CollectType::Farm : CollectType::FoodTree;
        return rod ? CollectType::Fish : CollectType::FoodTree;
      }
      return rod && !tree ? CollectType::Fish : CollectType::FoodTree;
    }
    case MaterialType::Copper:
      return CollectType::OneCopper;
    case MaterialType::Steel:
      return CollectType::Forging;
    default:
      return collectState;
  }
}

void CollectPlanner::SetCollectState(MaterialType type) { SetCollectState(CollectTypeFor(type)); }

void CollectPlanner::SetCollectState(CollectType type) {
  collectState = type;
  // Without a scene that can walk the worker, the choice is all: no source is planned.
  WorkerScene* scene = owner.Scene();
  // For a worker not shown, the new kind is kept but nothing is reserved and its state stays as it
  // is.
  if (!scene || !scene->ShowsWorker(owner)) return;
  if (PlanFetchForTask()) {
    scene->WalkToWarehouse(owner, CollectMap::CollectTypeToMaterialType(collectState));
    SetGetMaterialIsFromWarehouse(true);
    owner.SwitchState(CharacterState::ToWarehouse);
    return;
  }
  CollectInNature();
}

void CollectPlanner::CollectInNature() {
  // The old node's units go back first; otherwise a worker planning again at the same node could
  // find its own reservation in the way.
  ClearMaterialReserve();
  if (collectState == CollectType::Forging) {
    // The steel cycle takes over from here, so no node, count or walk is planned.
    owner.SteelCycle().SetToForging(true);
    return;
  }
  WorkerScene* scene = owner.Scene();
  bool found = false;
  // Fishing has no node: the target stays null, and the scene only has to offer a fishing point.
  if (collectState == CollectType::Fish) {
    found = scene && scene->HasFishingPoint();
  } else if (std::optional<Vector3> at = scene ? scene->GetWorkerPosition(owner) : std::nullopt) {
    if (ResourceNode* node = NearestOffered(collectState, *at)) {
      SetCollectTarget(node);
      found = true;
    }
  }
  if (!found) {
    // A load already on the back is still delivered when no source is found.
    owner.SwitchState(owner.Backpack().HasMaterial() ? CharacterState::ToPut : CharacterState::Idle);
    return;
  }
  if (SetPrepareCollectCount() <= 0) {
    // Nothing to take there after all: plan again from a waiting state, do not walk.
    ClearMaterialReserve();
    if (owner.Backpack().HasMaterial())
      owner.SwitchState(CharacterState::ToPut);
    else
      owner.SwitchState(owner.Task() ? CharacterState::WaitMaterial : CharacterState::Idle);
    return;
  }
  // The scene cannot be null here, because found becomes true only when there is one.
  scene->WalkToCollect(owner);
  SetGetMaterialIsFromWarehouse(false);
  owner.SwitchState(CharacterState::ToCollect);
}

ResourceNode* CollectPlanner::NearestOffered(CollectType type, const Vector3& position) const {
  WorkerScene* scene = owner.Scene();
  WorldInfo* worldInfo = owner.GetWorldInfo();
  if (!scene || !worldInfo) return nullptr;
  // Squared distances keep the order of the distances; the start distance is 9999.
  ResourceNode* best = nullptr;
  float bestSqr = 9999.0f * 9999.0f;
  for (const auto& area : worldInfo->AreaInfoList()) {
    if (area->IsUping()) continue;
    // Only the offered nodes, in list order: the same choice as a walk over the whole list.
    area->ForEachOfferedShown(type, *scene, [&](ResourceNode& node, const std::optional<Vector3>& at) {
      // A node without a shown position is skipped, even as the fallback for far nodes.
      if (!at) return false;
      if (!best) best = &node;  // the first node when none is nearer than the start distance
      float d = (*at - position).SqrMagnitude();
      if (d < bestSqr) {
        bestSqr = d;
        best = &node;
      }
      return false;
    });
  }
  return best;
}

bool CollectPlanner::PlanFetchForTask() {
  // Food is never fetched: the tent's stock is for the upgrades.
  if (collectState == CollectType::FoodTree || collectState == CollectType::Fish || collectState == CollectType::Farm)
    return false;
  WorkerScene* scene = owner.Scene();
  if (!owner.Task() || !scene) return false;
  MaterialType material = CollectMap::CollectTypeToMaterialType(collectState);
  WarehouseMgr& wh = owner.GetWorldInfo()->GetWarehouseMgr();
  bool spare = wh.GetMaterialCount(material) - wh.GetReserveCount(material) >= 1;
  // SetGetFromWarehouseCount reserves as it counts, so it stands last and runs only when there is
  // spare stock and a warehouse to walk to.
  return spare && scene->HasWarehouse(material) && SetGetFromWarehouseCount() > 0;
}

int CollectPlanner::SetPrepareCollectCount() {
  MaterialType material = CollectMap::CollectTypeToMaterialType(collectState);
  ResourceNode* node = collectTarget;
  WorldInfo* worldInfo = owner.GetWorldInfo();
  WarehouseMgr& wh = worldInfo->GetWarehouseMgr();
  TaskInfo* task = owner.Task();
  int wanted = 0;
  if (task && isCollectForTask) {
    const int* need = task->CurNeedMaterialDic().Find(material);
    // A material the task does not list counts as 0, which leads to an empty plan.
    wanted = need ? *need : 0;
  } else {
    // A round for the warehouse, also one made while a task runs.
    wanted = wh.GetMaterialMaxCount(material) - wh.GetMaterialCount(material);
  }
  // Units already on their way for the same purpose are taken off, so that several workers do not
  // all fetch the same need.
  int underWay = worldInfo->GetCarryingMaterialCount(material, isCollectForTask);
  int offered = collectState == CollectType::Fish ? FISH_OFFER
                : node                            ? node->GetResidueCollectCount() - node->GetReserveCount()
                                                  : 0;
  int room = owner.Backpack().GetCanInMaterialCount(material);
  // The smallest limit wins. With 10 wanted, 4 under way, 5 units free at the node and room for 3,
  // the plan is min(6, 5, 3) = 3.
  int n = std::min({wanted - underWay, offered, room});
  if (owner.IsToForging()) {
    const Forge* forge = owner.SteelCycle().Forge();
    if (forge) {
      // For copper the forge's need replaces the amount wanted above, while the offer and the room
      // still apply. The next line caps the plan of a forging worker for whatever kind it
      // collects.
      if (collectState == CollectType::OneCopper) n = std::min({forge->NeedCount(&owner), offered, room});
      n = std::min(n, forge->GetNeedCopperCount());
    }
  }
  // A plan never takes less than nothing, and always replaces the previous one.
  n = std::max(0, n);
  collectCount = n;
  // An empty plan reserves nothing; CollectInNature then drops the target and does not start the
  // walk.
  if (node && n > 0) node->SetReserve(&owner, n);
  return n;
}

int CollectPlanner::SetGetFromWarehouseCount() {
  MaterialType material = CollectMap::CollectTypeToMaterialType(collectState);
  WorldInfo* worldInfo = owner.GetWorldInfo();
  WarehouseMgr& wh = worldInfo->GetWarehouseMgr();
  // The previous fetch is returned before this one is planned.
  wh.ClearReserve(&owner);
  getFromeWarehouseCount = 0;
  int wanted = 0;
  if (TaskInfo* task = owner.Task()) {
    const int* need = task->CurNeedMaterialDic().Find(material);
    wanted = (need ? *need : 0) - worldInfo->GetCarryingMaterialCount(material, true);
  }
  const Forge* forge = owner.IsToForging() ? owner.SteelCycle().Forge() : nullptr;
  // For copper the forge sets the amount, even without a task; for other kinds, no task means 0
  // wanted.
  if (forge && collectState == CollectType::OneCopper) wanted = forge->NeedCount(&owner);
  int spare = wh.GetMaterialCount(material) - wh.GetReserveCount(material);
  int room = owner.Backpack().GetCanInMaterialCount(material);
  // Need 6 with 2 under way gives 4 wanted; with 9 in stock, 7 of them reserved, and room for 5,
  // the fetch is min(4, 2, 5) = 2.
  int n = std::max(0, std::min({wanted, spare, room}));
  if (forge) n = std::max(0, std::min(n, forge->GetNeedCopperCount()));
  getFromeWarehouseCount = n;
  if (n > 0) wh.ReserveWarehouse(material, n, &owner);
  return n;
}

void CollectPlanner::GetMaterialFromWarehouse() {
  MaterialType material = CollectMap::CollectTypeToMaterialType(collectState);
  WarehouseMgr& wh = owner.GetWorldInfo()->GetWarehouseMgr();
  if (!owner.Task()) {
    // The task went away on the road: the fetch is returned and the worker looks again.
    ReleaseReservations();
    owner.CheckCurHasTask();
    return;
  }
  // The stock can have shrunk during the walk: with 4 reserved and 3 left, the worker takes 3.
  int n = std::min(getFromeWarehouseCount, wh.GetMaterialCount(material));
  // The reservation ends before the stock goes down, so the same units are not counted both as
  // reserved and as gone.
  wh.ClearReserve(&owner);
  getFromeWarehouseCount = 0;
  if (n > 0) {
    owner.Backpack().MaterialChange(material, n);
    wh.MaterialChange(material, -n, true);
    Send::SendMsg(SendType::CharacterGotMaterial, MakeObjs(&owner, material, n));
  }
  // Also reached when nothing was taken; a worker with room left looks for more of the task's
  // material.
  if (owner.Backpack().IsMax())
    owner.SwitchState(CharacterState::ToPut);
  else
    owner.CheckTaskMateiral();
}

void CollectPlanner::ClearMaterialReserve() {
  // Without a target nothing is reset, so a fishing plan keeps its count until another plan
  // replaces it.
  if (!collectTarget) return;
  collectTarget->ClearCharacterReserve(&owner);
  ClearCollectCount();
  collectTarget = nullptr;
}

void CollectPlanner::CollectFromTarget() {
  if (!collectTarget) return;
  collectTarget->BeCollect(&owner);
  // Forgetting the used-up node is what makes CollectContinueCheck plan again; the count of units
  // left stays as it is.
  if (!collectTarget->IsCanCollect()) collectTarget = nullptr;
}

void CollectPlanner::ReleaseReservations() {
  ClearMaterialReserve();
  WorldInfo* worldInfo = owner.GetWorldInfo();
  // The warehouse is asked only when a fetch is planned; the count is zeroed even without a world.
  if (worldInfo && getFromeWarehouseCount > 0) worldInfo->GetWarehouseMgr().ClearReserve(&owner);
  getFromeWarehouseCount = 0;
}

}  // namespace islet
