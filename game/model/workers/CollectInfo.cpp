/*
 * Runs the repeated collect cycle of a worker. StartCollect zeroes the timer and sets the cycle's
 * length, then CollectUpdate adds frame time until that length is reached, fixes the units, moves
 * them from the plan into the backpack and picks what comes next. Levels come from the world's
 * TaskMgr, the plan and the backpack from the worker. SetData has to come before CollectUpdate,
 * which uses the worker without a null test.
 */
#include "game/model/workers/CollectInfo.h"

#include <algorithm>

#include "game/model/bus/Send.h"
#include "game/model/production/TaskMgr.h"
#include "game/model/workers/CharacterInfo.h"
#include "game/model/workers/CollectMap.h"
#include "game/model/world/WorldInfo.h"

namespace islet {

namespace {
constexpr float kMinCollectingTime = 0.2f;

// Each level above 1 takes half a second off. With base 4, level 3 gives 4 - 1 = 3 s, and level 9
// would give 0, so the floor of 0.2 s holds.
float Shortened(float base, const TaskInfo* timeTask) {
  return std::max(kMinCollectingTime, base - 0.5f * static_cast<float>(TaskMgr::LevelOf(timeTask) - 1));
}
}  // namespace

float CollectInfo::CollectingTimeOf(CollectType type, TaskMgr& taskMgr, float previous) {
  switch (type) {
    case CollectType::WoodTree:
      return Shortened(4, taskMgr.GetFellInfo());
    case CollectType::Mineral:
      return Shortened(4, taskMgr.GetDigInfo());
    case CollectType::Fish:
      return Shortened(10, taskMgr.GetFishInfo());
    case CollectType::OneCopper:
      return 4;
    case CollectType::Forging:
      return std::max(kMinCollectingTime, previous);
    default:
      return 3;
  }
}

int CollectInfo::UnitsPerCycleOf(CollectType type, TaskMgr& taskMgr, int previous) {
  switch (type) {
    case CollectType::WoodTree:
      return TaskMgr::LevelOf(taskMgr.GetAxeInfo());
    case CollectType::Mineral:
      return TaskMgr::LevelOf(taskMgr.GetPickaxeInfo());
    case CollectType::Fish:
      return TaskMgr::LevelOf(taskMgr.GetFishingRodInfo());
    case CollectType::Forging:
      return previous;
    default:
      return 1;
  }
}

void CollectInfo::SetData(CharacterInfo* worker) {
  itemInfo = worker;
}

void CollectInfo::StartCollect() {
  collectingTimer = 0;
  SetCollectTime();
}

void CollectInfo::SetCollectTime() {
  WorldInfo* world = itemInfo ? itemInfo->GetWorldInfo() : nullptr;
  if (world) collectingTime = CollectingTimeOf(itemInfo->CollectState(), world->GetTaskMgr(), collectingTime);
}

void CollectInfo::CollectUpdate(float dt) {
  collectingTimer += dt;
  if (collectingTimer < collectingTime) return;
  // Time beyond the cycle's length is dropped, so one long frame yields one cycle at most.
  collectingTimer = 0;
  SetOnceCollectCount();
  Collect();
  // The full backpack is tested before the plan: the worker delivers even when planned units are
  // left.
  if (itemInfo->Backpack().IsMax()) {
    itemInfo->SwitchState(CharacterState::ToPut);
    return;
  }
  CollectContinueCheck();
}

void CollectInfo::SetOnceCollectCount() {
  if (WorldInfo* world = itemInfo->GetWorldInfo())
    onceCollectCount = UnitsPerCycleOf(itemInfo->CollectState(), world->GetTaskMgr(), onceCollectCount);
  // The plan caps the yield: at tool level 3 with 2 units left to collect, the cycle yields 2.
  onceCollectCount = std::min(itemInfo->CollectPlanner().CollectCount(), onceCollectCount);
}

void CollectInfo::Collect() {
  // A plan never goes below zero units; a cycle never takes back what was carried.
  int units = std::max(0, onceCollectCount);
  itemInfo->Backpack().MaterialChange(CollectMap::CollectTypeToMaterialType(itemInfo->CollectState()), units);
  itemInfo->CollectPlanner().PrepareCollectChange(-units);
  // Each unit shows on the back before it is taken from the target, which then may be gone.
  for (int i = 0; i < units; ++i) {
    Send::SendMsg(SendType::CharacterCollected, MakeObjs(itemInfo, 1));
    // This call can clear the target in the middle of the loop; later calls then return at once,
    // while the units already sit in the backpack.
    itemInfo->CollectPlanner().CollectFromTarget();
  }
}

void CollectInfo::CollectContinueCheck() {
  // Fishing keeps its spot: the water never runs out, so only a used-up plan ends it.
  bool keepsSource = itemInfo->CollectState() == CollectType::Fish || itemInfo->IsGetFromWarehouse() ||
                     itemInfo->CollectPlanner().CollectTarget();
  if (keepsSource) {
    if (itemInfo->CollectPlanner().CollectCount() <= 0) itemInfo->SwitchState(CharacterState::ToPut);
    return;
  }
  // The node is gone and the backpack has room, so the worker plans again, for its task if it has
  // one.
  if (itemInfo->Task())
    itemInfo->CheckTaskMateiral();
  else
    itemInfo->CheckWarehouse();
}

}  // namespace islet
