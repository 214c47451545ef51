#pragma once
#include "engine/core/Object.h"
#include "game/model/workers/WorkerEnums.h"

namespace islet {

class CharacterView;
class MaterialProxy;

// Where one worker's collect kind comes from in the scene: the walk to the warehouse of a fetch
// its plan chose, or nature (the nearest offered node, the fishing water or the forge); keeps
// the scene node of the target the worker's plan reserved units of. Part of the worker's view.
class CharacterSourceChooser {
 public:
  explicit CharacterSourceChooser(CharacterView& owner) : view(owner) {}
  CharacterSourceChooser(const CharacterSourceChooser&) = delete;
  CharacterSourceChooser& operator=(const CharacterSourceChooser&) = delete;

  // Walks to the kind's warehouse.
  void GetMaterialFromWarehouse(MaterialType type);
  // The nearest offered node, the fishing water or the forge.
  void GetMaterialFromWorld();
  void SetGetMaterialFromWorldInfo();
  // Returns the node target's reservation and forgets the target.
  void ClearMaterialReserve();
  // The scene node of the plan's target; null when the plan has none.
  MaterialProxy* GetCollectMaterialProxy() const;

 private:
  CharacterView& view;
  Weak<MaterialProxy> collectTargetProxy;
};

}  // namespace islet
