#pragma once
#include "game/model/workers/WorkerScene.h"

namespace islet {

class ForgingView;
class Node;
class WorldInfo;

// The workers' scene of a shown island, with its places as scene nodes: what the worker's view
// (its walker, carrier and presenter) walks to and shows at. The rules see only the port
// (WorkerScene); the places they ask about are these nodes being there. Every lookup returns
// null when the scene has no such place.
class WorkerSceneNodes : public WorkerScene {
 public:
  bool HasWarehouse(MaterialType type) const final { return GetWarehouse(type) != nullptr; }
  bool HasFishingPoint() const final { return GetFishingPoint() != nullptr; }
  bool HasForge() const final { return GetForging() != nullptr; }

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

  // The world's scene when it is a shown one; null without a world, without a scene, or while
  // the world's scene knows only positions.
  static WorkerSceneNodes* Of(const WorldInfo* world);
};

}  // namespace islet
