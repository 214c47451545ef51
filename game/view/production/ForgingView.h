#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"

namespace islet {

class Forge;
class Node;

// The building of "Forging factory": it shows the island's Forge, whose copper shares and
// hammerers the rules keep. Workers throw their copper at its throw point and turn to its
// hammer, which lies there only while nobody is hammering.
class ForgingView : public ComponentBase<ForgingView, Behaviour> {
 public:
  static constexpr const char* kTypeName = "ForgingView";

  // Finds "ThrowPoint", "cauldron_LOD_group" and "hammer_metal" among the children.
  void Awake() override;
  // Shows the loaded world's forge while the building is shown.
  void OnEnable() override;
  void OnDisable() override;
  // Shows the forge's hammer exactly when nobody is hammering.
  void LateUpdate() override;

  Node* GetThrowPoint() const { return throwPoint.Get(); }
  // The hammer's position at the worker's height, so the worker turns to it without tilting.
  Vector3 GetHammerPos(const Vector3& workerPos) const;

 private:
  Weak<Node> potGO;
  Weak<Node> hammerGO;
  Weak<Node> throwPoint;
  const Forge* forge = nullptr;
};

}  // namespace islet
