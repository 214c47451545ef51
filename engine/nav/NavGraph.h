#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace islet {

class NavCut;
class NavLink;
class NavMeshStore;

// Build settings, in world units. The defaults fit the content's scale: workers about 0.5
// wide and 2 tall on land boxes tens of units across.
struct NavGraphSettings {
  float cellSize = 0.2f;
  float cellHeight = 0.1f;
  float agentRadius = 0.25f;
  float agentHeight = 2.0f;
  float agentMaxClimb = 0.4f;
  float agentMaxSlope = 45.0f;  // degrees
  int tileSize = 32;            // cells along a tile's side
  // Half size of the box searched around a point for the nearest place on the mesh.
  Vector3 searchExtents{3, 4, 3};
  int maxObstacles = 2048;
  // Tiles rebuilt for cut changes in one frame at most; the rest follow next frame.
  int maxTileBuildsPerFrame = 32;
};

// An off-mesh link as the last scan found it.
struct NavBakedLink {
  Weak<NavLink> link;  // null once the component is gone
  std::string name;    // node path, for messages
  Vector3 start, end;
  float radius = 0;
  bool bidirectional = true;
};

enum class NavPathStatus { Complete, Partial, None };

struct NavPath {
  NavPathStatus status = NavPathStatus::None;
  // Corner points from the start's place on the mesh to the end (the closest reachable point
  // when partial); empty when there is no path.
  std::vector<Vector3> points;
};

// The scene's path-finding graph: a tiled navigation mesh (Recast/Detour with a tile cache)
// built from the NavSurface and NavLink components of the active nodes of the tree it sits
// in, and carved by the NavCut components while they are enabled. The boot behaviour holds
// the graph object and rescans it when the world loads and when an area rises; agents and cuts
// use the first enabled graph (NavWorld::MainGraph). Everything runs on the main thread.
class NavGraph : public ComponentBase<NavGraph, Behaviour> {
 public:
  static constexpr const char* kTypeName = "NavGraph";

  NavGraph();
  // A copy keeps the settings; it has no mesh until it scans.
  NavGraph(const NavGraph& o);
  ~NavGraph() override;

  const NavGraphSettings& Settings() const { return settings_; }
  // Takes effect at the next scan.
  void SetSettings(const NavGraphSettings& s) { settings_ = s; }

  // Rebuilds the mesh now from the surfaces and links of the active nodes, then carves the
  // enabled cuts (when this is the main graph). Tiles lie on a grid fixed in the world; a
  // tile whose surfaces within its reach are the same as at the last scan keeps the layers it
  // was rasterised into then (a risen area rasterises only the tiles its land touches), so
  // the mesh is the same, tile for tile, as a first scan of the scene. Returns false, logging
  // why, when nothing walkable was found or Detour refused the build; the graph then has no
  // mesh. Agents on the graph plan again from where they stand.
  bool Scan();
  // Tiles the last scan rasterised (the others kept their layers, read them from the store
  // or reach no surface).
  int RebuiltTileCount() const { return rebuiltTiles_; }

  // The store that first scans (a graph's scan with no mesh of its own to start from) read
  // their layers from, and keep what they rasterised in; null (the default) for none. Set by
  // the program for its whole run; the store must outlive every scan made while it is set.
  static void UseStore(NavMeshStore* store);

  bool HasMesh() const;
  int PolygonCount() const;
  int TileCount() const;
  int SurfaceCount() const { return surfaceCount_; }
  // World bounds of the scanned surfaces (zero without a mesh).
  const Vector3& BoundsMin() const { return boundsMin_; }
  const Vector3& BoundsMax() const { return boundsMax_; }
  const std::vector<NavBakedLink>& Links() const { return links_; }
  // Node paths of the links of the last scan with an end off the mesh (they are never crossed).
  const std::vector<std::string>& LinksOffMesh() const { return linksOffMesh_; }
  // Cuts whose holes are on this mesh now.
  int CarvedCutCount() const;

  // The nearest point of the mesh within the search extents, or nothing.
  std::optional<Vector3> NearestPoint(const Vector3& p) const;
  // A path between the mesh places nearest to `from` and `to`.
  NavPath FindPath(const Vector3& from, const Vector3& to) const;

  // Changes at every scan: poly references of an older generation mean nothing.
  uint64_t Generation() const { return generation_; }
  // Changes whenever any tile changes (a scan or a cut).
  uint64_t Revision() const { return revision_; }

  // Brings the mesh in line with the cuts, rebuilding at most `maxTileBuilds` tiles; called
  // by the frame step (and by Scan without a limit).
  void ApplyCuts(const std::vector<NavCut*>& cuts, int maxTileBuilds);
  // Forgets a cut that is going away, taking its hole out of the mesh.
  void DropCut(NavCut& cut);

  // Detour access for agents; null without a mesh. The graph owns them.
  dtNavMesh* Mesh() const;
  dtNavMeshQuery* Query() const;
  const dtQueryFilter& Filter() const;

  // Properties: "cellSize", "cellHeight", "agentRadius", "agentHeight", "agentMaxClimb",
  // "agentMaxSlope", "tileSize", "searchExtents" [x, y, z], "maxObstacles",
  // "maxTileBuildsPerFrame".
  void Load(const nlohmann::json& props) override;

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Impl;
  // Drops the mesh and what the last scan read; the new generation makes the old poly
  // references and carved holes mean nothing.
  void ForgetMesh();
  // Every queued cut change is on the mesh (or went with it): no cut waits any more.
  void ClearInFlight();
  bool QueueCutChange(NavCut& cut, bool add);
  // Warns once for each link with an end that does not touch the mesh and keeps its name.
  void CheckLinks();

  NavGraphSettings settings_;
  std::unique_ptr<Impl> impl_;
  std::vector<NavBakedLink> links_;
  std::vector<std::string> linksOffMesh_;
  std::vector<Weak<NavCut>> inFlight_;
  Vector3 boundsMin_, boundsMax_;
  int surfaceCount_ = 0;
  int rebuiltTiles_ = 0;
  uint64_t generation_ = 0;
  uint64_t revision_ = 0;
  bool upToDate_ = true;
};

}  // namespace islet
