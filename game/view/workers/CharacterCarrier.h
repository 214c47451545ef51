#pragma once
#include <string>

#include "game/model/workers/WorkerEnums.h"

namespace islet {

class CharacterView;

// The items one worker carries on its back (its CarryProxy stacks them): one pooled model per
// unit taken, named after the material or the food, thrown into the forge or handed back to
// the pool. Part of the worker's view.
class CharacterCarrier {
 public:
  explicit CharacterCarrier(CharacterView& owner) : view(owner) {}
  CharacterCarrier(const CharacterCarrier&) = delete;
  CharacterCarrier& operator=(const CharacterCarrier&) = delete;

  // One carried unit: an item on the back (the unit is taken from the target by the plan).
  void Collect();
  void GetMaterial(MaterialType type);
  std::string GetMaterialName(MaterialType type) const;
  // The carried items back to the pool.
  void ClearAllCarry();
  // Throws the carried copper items into the forge; other items stay on the back.
  void ThrowCopperToForge();

 private:
  CharacterView& view;
};

}  // namespace islet
