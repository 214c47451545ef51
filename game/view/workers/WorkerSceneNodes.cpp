/*
 * Recovers the node-giving worker scene from a world through a checked downcast.
 */
#include "game/view/workers/WorkerSceneNodes.h"

#include "game/model/world/WorldInfo.h"

namespace islet {

WorkerSceneNodes* WorkerSceneNodes::Of(const WorldInfo* world) {
  return world ? dynamic_cast<WorkerSceneNodes*>(world->GetWorkerScene()) : nullptr;
}

}  // namespace islet
