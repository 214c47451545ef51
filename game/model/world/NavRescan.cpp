/*
 * Runs a fresh scan of the main navigation graph, looked up on each call.
 */
#include "game/model/world/NavRescan.h"

#include "engine/nav/NavGraph.h"
#include "engine/nav/NavWorld.h"

namespace islet {

void RescanNavMesh() {
  if (NavWorld* world = NavWorld::Find())
    if (NavGraph* graph = world->MainGraph()) graph->Scan();
}

}  // namespace islet
