#pragma once
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Tween.h"
#include "game/model/workers/WorkerEnums.h"

namespace islet {

class Node;

// One carried unit on a worker's back: a small model from the pool group "Material" that pops
// in when picked up and flies in an arc to where it is thrown. Presentation only; the counts
// are the backpack's. Template property "MaterialType" (a material name).
class CarryItemProxy : public ComponentBase<CarryItemProxy, Behaviour> {
 public:
  static constexpr const char* kTypeName = "CarryItemProxy";
  static constexpr float kShowTime = 0.25f;
  static constexpr float kThrowTime = 0.8f;
  static constexpr float kThrowHeight = 1;

  void Load(const nlohmann::json& props) override;
  // Pops the item in from zero scale.
  void Show();
  // Detaches the item (keeping where it is) and flies it to the target along an arc one unit
  // above its start; it returns to the pool when it lands.
  void Throw(const Node* target);
  // Back to the pool, out of the worker's hierarchy.
  void Clear();

  const std::array<Vector3, 3>& ThrowPath() const { return throwPath; }
  bool IsFlying() const { return flight.IsActive(); }

  islet::MaterialType MaterialType = islet::MaterialType::None;

 private:
  std::array<Vector3, 3> throwPath{};
  TweenHandle flight;
};

}  // namespace islet
