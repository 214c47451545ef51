#pragma once
#include "engine/core/Object.h"
#include "game/model/workers/WorkerEnums.h"

namespace islet {

class CharacterView;
class MaterialProxy;

// The walks to the source one worker's plan chose: the warehouse of a fetch, or in nature the
// fishing water or the node the plan reserved units of, whose scene node it keeps. Part of the
// worker's view.
class CharacterSourceChooser {
 public:
  explicit CharacterSourceChooser(CharacterView& owner) : view(owner) {}
  CharacterSourceChooser(const CharacterSourceChooser&) = delete;
  CharacterSourceChooser& operator=(const CharacterSourceChooser&) = delete;

  // Walks to the kind's warehouse.
  void WalkToWarehouse(MaterialType type);
  // Walks to the fishing water or to the scene node of the plan's target.
  void WalkToCollect();
  // Returns the node target's reservation and forgets the target.
  void ClearMaterialReserve();
  // The scene node of the plan's target; null when the plan has none.
  MaterialProxy* GetCollectMaterialProxy() const;

 private:
  CharacterView& view;
  mutable Weak<MaterialProxy> collectTargetProxy;
};

}  // namespace islet
