#pragma once
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "game/model/workers/WorkerEnums.h"
#include "game/view/workers/WorkerSceneNodes.h"

namespace islet {

class AreaView;
class ForgingView;
class Node;
class WorldView;

// The workers' scene of the loaded world: where the workbench, the warehouses, the fishing and
// forging points, the rescue and birth points are, and where each resource node is shown. It
// asks the world view's area views (and the birth points under "BirthRoot"); the
// current construction and the manager's offer come from the world view's other parts. Part
// of the WorldView, installed on the world as its WorkerScene while the view is bound.
class WorkerPlaces : public WorkerSceneNodes {
 public:
  WorkerPlaces(WorldView& world, Node* birthPointRoot);

  bool HasCollectType(CollectType collectType) const override;
  // The world position of the scene node showing the resource node.
  std::optional<Vector3> GetResourcePosition(const ResourceNode& node) const override;
  // Moves on with every bind of a resource's node, every such node gone and every move of one.
  uint64_t ResourcePositionsRevision() const override;
  // The worker has a bound view (CharacterView::Of).
  bool ShowsWorker(const CharacterInfo& worker) const override;
  // The worker's view walks it; nothing without one.
  void WalkToWarehouse(CharacterInfo& worker, MaterialType type) override;
  void WalkToCollect(CharacterInfo& worker) override;

  // Scene lookups; null when the node is missing (logged where the content is at fault).
  Node* GetWorkbench() const;
  Node* GetCurFillBrand() const override;
  Node* GetRescuePoint() const override;
  Node* GetWarehouse(MaterialType m) const override;
  Node* GetFishingPoint() const override;
  Node* GetForgingPoint() const override;
  // The forge of the first area that has one.
  ForgingView* GetForging() const override;
  Node* GetBirthAroundPos(int characterIndex) const override;
  // The node standing for the current construction; null when none.
  Node* CurTaskGO() const override;
  // The manager's offer is in use; false while there is no manager.
  bool IsManagerInUse() const override;
  // The position of the worker's node.
  std::optional<Vector3> GetWorkerPosition(const CharacterInfo& worker) const override;

 private:
  const std::vector<std::unique_ptr<AreaView>>& Areas() const;
  // The area view of the last unlocked area; null without one.
  AreaView* LastUnlockedArea() const;

  WorldView& world;
  Weak<Node> birthPointRoot;
};

}  // namespace islet
