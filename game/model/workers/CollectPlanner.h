#pragma once
#include "engine/core/Vector3.h"
#include "game/model/workers/WorkerEnums.h"

namespace islet {

class CharacterInfo;
class ResourceNode;

// A worker's current plan: which collect kind it uses, whether the load is for the task or
// for a warehouse, and the units it reserved, either at its target resource node or as a
// fetch at a warehouse. The kind follows the tools built and the nodes offered; then the source
// follows: a warehouse's spare stock or nature (the nearest offered node, the fishing water or
// the forge), and the worker's scene walks the worker there. A worker holds at most one
// reservation: every plan returns the previous one first.
class CollectPlanner {
 public:
  // Units offered by the fishing water, which never runs out.
  static constexpr int FISH_OFFER = 99999;

  explicit CollectPlanner(CharacterInfo& worker) : owner(worker) {}

  // The current load or plan is for the task (true) or for a warehouse.
  bool IsCollectForTask() const { return isCollectForTask; }
  void SetCollectForTask(bool value);
  // The planned units are fetched from a warehouse, not collected.
  bool IsGetFromWarehouse() const { return isGetFromWarehouse; }
  void SetGetMaterialIsFromWarehouse(bool value) { isGetFromWarehouse = value; }
  // The warehouse a load for the warehouses goes to.
  MaterialType WarehouseCollectTargetType() const { return warehouseCollectTargetType; }
  void SetWarehouseCollectTargetType(MaterialType type);
  // Units reserved at the warehouse for the current fetch.
  int GetFromeWarehouseCount() const { return getFromeWarehouseCount; }
  // Units still to collect under the current plan.
  int CollectCount() const { return collectCount; }
  void PrepareCollectChange(int change) { collectCount += change; }
  void ClearCollectCount() { collectCount = 0; }
  CollectType CollectState() const { return collectState; }

  // A load of the material for the task; for the warehouse of its kind.
  void PlanForTask(MaterialType type);
  void PlanForWarehouse(MaterialType type);
  // Chooses the collect kind for the material, then the source: spare warehouse stock for the
  // task (fetched, the worker walking to the warehouse), else nature. Only for a worker shown in
  // the scene.
  void SetCollectState(MaterialType type);
  void SetCollectState(CollectType type);
  // The collect kind the worker uses for the material, by the tools built and the nodes offered.
  CollectType CollectTypeFor(MaterialType type) const;
  // Plans the units of a collection at the target node (or the fishing water) and reserves
  // them. Returns the planned units (0: nothing to take there).
  int SetPrepareCollectCount();
  // Plans a fetch at the warehouse of the collect kind's material and reserves it; a previous
  // fetch is returned first. Returns the planned units.
  int SetGetFromWarehouseCount();
  // Arrival at the warehouse: takes what is reserved (never more than the stock).
  void GetMaterialFromWarehouse();
  // Returns the worker's reservations: its node units and its warehouse fetch.
  void ReleaseReservations();
  // The resource node the worker reserved units of and collects at; null when none.
  ResourceNode* CollectTarget() const { return collectTarget; }
  void SetCollectTarget(ResourceNode* node) { collectTarget = node; }
  // Returns the target's reservation and forgets the target.
  void ClearMaterialReserve();
  // One unit taken from the target; an exhausted target is forgotten.
  void CollectFromTarget();
  // The kind is offered for the task: by the island, or (but Food) by spare warehouse stock.
  bool IsOfferedForTask(MaterialType type) const;
  // The offered node of the kind nearest (straight line) to `position`, at the place the scene
  // shows it: over the world's areas in order (none while its land rises) and each area's nodes
  // in order, the first found winning a tie. Null when none is offered or there is no scene.
  ResourceNode* NearestOffered(CollectType type, const Vector3& position) const;

 private:
  // Nature as the source: the forge, the fishing water or the nearest offered node. Once units
  // there are planned the worker walks there; else it plans again from a waiting state.
  void CollectInNature();
  // The material of a plan for the task that the warehouses may hold spare; food never.
  bool WarehouseHasSpare(MaterialType type) const;
  // Plans a fetch of the collect kind's material for the task when a warehouse of it stands
  // and holds spare stock (never food). False, with nothing planned, otherwise.
  bool PlanFetchForTask();

  CharacterInfo& owner;
  bool isCollectForTask = false;
  bool isGetFromWarehouse = false;
  MaterialType warehouseCollectTargetType = MaterialType::None;
  int getFromeWarehouseCount = 0;
  int collectCount = 0;
  CollectType collectState = CollectType::OneWood;
  ResourceNode* collectTarget = nullptr;
};

}  // namespace islet
