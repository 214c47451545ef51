#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace islet {

// A constant spin (coins, the sun of a loading screen): the node's rotation angles grow by
// rotateSpeed degrees per second of game time.
//
// Template properties: "rotateSpeed" ([0, 0, -20]).
class RotateProxy : public ComponentBase<RotateProxy, Behaviour> {
 public:
  static constexpr const char* kTypeName = "RotateProxy";

  void Load(const nlohmann::json& props) override;
  void Update() override;

  Vector3 rotateSpeed{0, 0, -20};
};

}  // namespace islet
