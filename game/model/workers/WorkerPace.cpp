/*
 * Computes three speeds from one snapshot of level and boost, each growing linearly above level 1
 * and then multiplied by its own boost factor.
 */
#include "game/model/workers/WorkerPace.h"

#include <algorithm>

#include "game/model/production/TaskMgr.h"
#include "game/model/workers/WorkerScene.h"
#include "game/model/world/WorldInfo.h"
#include "game/model/world/WorldMgr.h"

namespace islet {

namespace {
constexpr float kBaseWalk = 3.5f;
constexpr float kWalkPerLevel = 0.3f;
constexpr float kMaxWalk = 10;
constexpr float kWalkBoost = 2;
constexpr float kLinkPerLevel = 0.2f;
constexpr float kLinkBoost = 2;
constexpr float kRunAnimPerLevel = 0.1f;
constexpr float kRunAnimBoost = 1.5f;

float AboveFirst(int level) { return static_cast<float>(level - 1); }
}  // namespace

WorkerPace WorkerPace::Current() {
  WorkerPace pace;
  if (WorldInfo* world = WorldMgr::Instance().CurWorldInfo()) {
    pace.speedLevel = TaskMgr::LevelOf(world->GetTaskMgr().GetSpeedInfo());
    if (WorkerScene* scene = world->GetWorkerScene()) pace.managerInUse = scene->IsManagerInUse();
  }
  return pace;
}

float WorkerPace::Walk(bool isManager) const {
  if (isManager) return kBaseWalk;
  // At level 6 this is 3.5 + 0.3 * 5 = 5, or 10 with the boost. The cap comes after the boost, so
  // a boosted level 8 gives 11.2 and is cut to 10.
  float speed = kBaseWalk + kWalkPerLevel * AboveFirst(speedLevel);
  if (managerInUse) speed *= kWalkBoost;
  return std::min(kMaxWalk, speed);
}

// Unlike Walk this has no cap: level 6 gives 2, and 4 with the boost.
float WorkerPace::LinkCrossing() const {
  float speed = 1 + kLinkPerLevel * AboveFirst(speedLevel);
  return managerInUse ? speed * kLinkBoost : speed;
}

float WorkerPace::RunAnim() const {
  float speed = 1 + kRunAnimPerLevel * AboveFirst(speedLevel);
  return managerInUse ? speed * kRunAnimBoost : speed;
}

}  // namespace islet
