#pragma once
#include <optional>

#include "engine/core/Vector3.h"
#include "game/model/workers/WorkerEnums.h"

namespace islet {

class CharacterInfo;
class ForgingView;
class Node;
class ResourceNode;

// The places of the island a worker walks to and the resource nodes it chooses from, as the
// world's scene view knows them. The view installs itself on the world (WorldInfo::
// SetWorkerScene) when it binds; workers ask it while planning, and it starts their walks to
// the sources they chose. Every lookup returns null when the scene has no such place.
class WorkerScene {
 public:
  virtual ~WorkerScene() = default;

  // The kind's material is offered and some area offers at least one node of the kind that
  // is collectable, not fully reserved and not on an area still rising.
  virtual bool HasCollectType(CollectType type) const = 0;
  // What the rules ask of the places: whether the kind's warehouse, the fishing water and a
  // shown forge are there; the places themselves are the view's, for walking and showing.
  bool HasWarehouse(MaterialType type) const { return GetWarehouse(type) != nullptr; }
  bool HasFishingPoint() const { return GetFishingPoint() != nullptr; }
  bool HasForge() const { return GetForging() != nullptr; }
  // Where the scene shows the resource node; none when it shows it nowhere.
  virtual std::optional<Vector3> GetResourcePosition(const ResourceNode& node) const = 0;
  // Walks the worker to the kind's warehouse, where its plan fetches.
  virtual void WalkToWarehouse(CharacterInfo& worker, MaterialType type) = 0;
  // Walks the worker to where its plan collects: the fishing water or its target node.
  virtual void WalkToCollect(CharacterInfo& worker) = 0;
  // The scene object of the kind's warehouse (first area that has one).
  virtual Node* GetWarehouse(MaterialType type) const = 0;
  virtual Node* GetFishingPoint() const = 0;
  virtual Node* GetForgingPoint() const = 0;
  virtual ForgingView* GetForging() const = 0;
  // The fill marker of the last unlocked area.
  virtual Node* GetCurFillBrand() const = 0;
  // The child with that index of the birth point root.
  virtual Node* GetBirthAroundPos(int index) const = 0;
  // The rescue point of the last unlocked area.
  virtual Node* GetRescuePoint() const = 0;
  // The scene object of the current task.
  virtual Node* CurTaskGO() const = 0;
  // The manager offer is in use (workers walk and cross links twice as fast).
  virtual bool IsManagerInUse() const = 0;
  // Where the worker stands; none while the scene shows no node of it.
  virtual std::optional<Vector3> GetWorkerPosition(const CharacterInfo& worker) const = 0;
};

}  // namespace islet
