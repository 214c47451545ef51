/*
 * Turns a collect kind and the upgrade levels, read afresh from the task manager on each call,
 * into a cycle's length and yield; nothing is stored here.
 */
#include "game/workers/CollectInfo.h"

#include <algorithm>

#include "game/production/TaskMgr.h"

namespace islet {

namespace {
constexpr float kMinCollectingTime = 0.2f;

// Level 1 keeps the base and each further level takes off 0.5 s: from 4 s, level 3 gives 3 s, and
// from level 9 on the floor holds.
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
      // Passed through without a floor, unlike the forging time, so a `previous` of 0 stays 0.
      return previous;
    default:
      return 1;
  }
}

}  // namespace islet
