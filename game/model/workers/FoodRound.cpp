#include "game/model/workers/FoodRound.h"

#include <algorithm>
#include <limits>

#include "game/model/production/TaskInfo.h"
#include "game/model/production/TaskMgr.h"
#include "game/model/production/WarehouseMgr.h"
#include "game/model/workers/CharacterInfo.h"
#include "game/model/world/ResourceNode.h"
#include "game/model/workers/WorkerScene.h"
#include "game/model/world/WorldInfo.h"

namespace islet {

bool FoodRound::CanGatherFood() const {
  WorldInfo* worldInfo = owner.GetWorldInfo();
  TaskInfo* task = owner.Task();
  // The task's own food comes first: the tent never gives food back to a task.
  const int* taskFood = task ? task->CurNeedMaterialDic().Find(MaterialType::Food) : nullptr;
  if (taskFood && *taskFood - worldInfo->GetCarryingMaterialCount(MaterialType::Food, true) > 0) return false;
  // Food only: a round for the tent never takes from a warehouse.
  return !owner.Backpack().HasMaterial() && !owner.IsToForging() &&
         worldInfo->GetWarehouseMgr().GetNoMaxMaterialAndHas() == MaterialType::Food;
}

bool FoodRound::OnFoodRound() const {
  const CollectPlanner& plan = owner.CollectPlanner();
  CharacterState state = owner.State();
  return !plan.IsCollectForTask() && plan.WarehouseCollectTargetType() == MaterialType::Food &&
         (state == CharacterState::ToCollect || state == CharacterState::Collecting || state == CharacterState::ToPut);
}

bool FoodRound::KeepsFoodFlowing() const {
  // With a crew of kFoodCrew or more, one of them keeps bringing food to the tent while tasks
  // run, so that upgrades can be bought without leaving the schedule empty.
  WorldInfo* worldInfo = owner.GetWorldInfo();
  if (worldInfo->GetOthersOnFoodRound(owner) > 0) return false;
  return worldInfo->GetWorkingCount() >= kFoodCrew && CanGatherFood() &&
         worldInfo->GetWarehouseMgr().GetMaterialCount(MaterialType::Food) < CheapestUpgrade();
}

int FoodRound::CheapestUpgrade() const {
  int cheapest = std::numeric_limits<int>::max();
  for (auto& t : owner.GetWorldInfo()->GetTaskMgr().TaskInfoList()) {
    if (t->TaskType() != TaskType::LevelUpTask || t->IsMax()) continue;
    // A free level asks nothing of the tent.
    const int* food = t->MaxNeedMaterialDic().Find(MaterialType::Food);
    if (food && *food > 0) cheapest = std::min(cheapest, *food);
  }
  return cheapest;
}

bool FoodRound::GatherFood() {
  // Only with a free source: a round that finds none would walk the worker off for nothing.
  WorkerScene* scene = owner.Scene();
  std::optional<Vector3> at = scene ? scene->GetWorkerPosition(owner) : std::nullopt;
  if (!at) return false;
  CollectPlanner& plan = owner.CollectPlanner();
  CollectType kind = plan.CollectTypeFor(MaterialType::Food);
  if (kind == CollectType::Fish) {
    if (!scene->HasFishingPoint()) return false;
  } else {
    const ResourceNode* node = plan.NearestOffered(kind, *at);
    if (!node || node->GetResidueCollectCount() - node->GetReserveCount() <= 0) return false;
  }
  plan.PlanForWarehouse(MaterialType::Food);
  return true;
}

}  // namespace islet
