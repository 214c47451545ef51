#pragma once
#include <cstdint>
#include <optional>

#include "engine/core/Vector3.h"
#include "game/model/workers/WorkerEnums.h"

namespace islet {

class CharacterInfo;
class ResourceNode;

// The island as the workers' rules need to know it, answered in positions and yes or no: which
// places are there, where each resource node and each worker stands, and the walks to the
// sources a worker chose ("walk worker w to the warehouse" ends in the view's arrival or giving
// up). The world owns none of it: whoever shows the island installs itself on the world
// (WorldInfo::SetWorkerScene), the world view in the game, a plain table of positions in the
// rules' own tests.
class WorkerScene {
 public:
  virtual ~WorkerScene() = default;

  // The kind's material is offered and some area offers at least one node of the kind that
  // is collectable, not fully reserved and not on an area still rising.
  virtual bool HasCollectType(CollectType type) const = 0;
  // The kind's warehouse, the fishing water and a shown forge are on the island.
  virtual bool HasWarehouse(MaterialType type) const = 0;
  virtual bool HasFishingPoint() const = 0;
  virtual bool HasForge() const = 0;
  // Where the scene shows the resource node; none when it shows it nowhere.
  virtual std::optional<Vector3> GetResourcePosition(const ResourceNode& node) const = 0;
  // Moves on whenever some answer of GetResourcePosition may have changed (a node shown, no
  // longer shown or moved), so that answers can be kept while it stays; kUnkept when the scene
  // cannot tell, and the answers are then asked each time.
  static constexpr uint64_t kUnkept = ~uint64_t{0};
  virtual uint64_t ResourcePositionsRevision() const { return kUnkept; }
  // The scene shows the worker and can walk it: a plan's walk goes nowhere otherwise.
  virtual bool ShowsWorker(const CharacterInfo& worker) const = 0;
  // Walks the worker to the kind's warehouse, where its plan fetches.
  virtual void WalkToWarehouse(CharacterInfo& worker, MaterialType type) = 0;
  // Walks the worker to where its plan collects: the fishing water or its target node.
  virtual void WalkToCollect(CharacterInfo& worker) = 0;
  // The manager offer is in use (workers walk and cross links twice as fast).
  virtual bool IsManagerInUse() const = 0;
  // Where the worker stands; none while the scene shows no node of it.
  virtual std::optional<Vector3> GetWorkerPosition(const CharacterInfo& worker) const = 0;
};

}  // namespace islet
