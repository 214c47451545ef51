#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/routine/Routine.h"
#include "game/model/workers/WorkerEnums.h"

namespace islet {

class CarryItemProxy;
class GetObjectProxy;
class Node;

// The stack of carried items on a worker's back, bottom first: each item sits where the carry
// point stood when it came, and the carry point rises by the item's height. The stack shows
// the backpack; it is emptied when a load is delivered or dropped, and its copper is thrown
// into the forge. The items belong to the pool.
class CarryProxy : public ComponentBase<CarryProxy, Behaviour> {
 public:
  static constexpr const char* kTypeName = "CarryProxy";
  static constexpr float kThrowInterval = 0.3f;

  // Takes the carry root (Trans2) and carry point (Trans3) of the node's GetObjectProxy; the
  // node itself stands in for a missing one.
  void Awake() override;

  // Places the item on top of the stack.
  void CarryItem(CarryItemProxy* item);
  void AddCarryItem(CarryItemProxy* item);
  // Takes the item off the list (an unlisted one changes nothing), then refreshes the point.
  void RemoveCarryItem(CarryItemProxy* item);
  // The carry point: its start raised by the heights of the listed items.
  void RefreshCarryPoint();
  // Every item back to the pool; the stack is empty.
  void ClearAllCarry();
  // Throws the items of the kind listed now (None: every item) to the target, one every
  // 0.3 s; they leave the stack as they are thrown. Items added meanwhile stay on the back.
  RoutineHandle ThrowAllCarry(const Node* target, MaterialType only = MaterialType::None);
  int GetCarryCount() const { return static_cast<int>(carryItemList.size()); }
  const std::vector<CarryItemProxy*>& CarryItemList() const { return carryItemList; }
  Node* CarryPoint() const;

 private:
  Routine ThrowAll(Weak<Node> target, std::vector<Weak<CarryItemProxy>> items);

  Weak<Node> carryRoot;
  Weak<Node> carryPoint;
  Vector3 carryStartPos;
  std::vector<CarryItemProxy*> carryItemList;
};

}  // namespace islet
