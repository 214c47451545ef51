#pragma once

namespace islet {

// Rebuilds the island's navigation mesh from the walkable surfaces of the active nodes (after
// the game starts, after new land rose); nothing when the scene has no navigation.
void RescanNavMesh();

}  // namespace islet
