#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"

namespace islet {

class Node;

// A follow camera for scenes that want one (the game's own view is CameraMgr's): placed on a
// camera node, it keeps the camera's offset to a target and eases toward target + offset every
// frame by the fraction smooth x frame time (at most all the way). Without an assigned target
// it follows the first active node tagged "Player" found when it wakes; with none it stays put.
//
// Template properties: "smooth" (1.5).
class CameraMovement : public ComponentBase<CameraMovement, Behaviour> {
 public:
  static constexpr const char* kTypeName = "CameraMovement";
  static constexpr const char* kPlayerTag = "Player";

  // Follows `target` from now on, keeping the present offset to it.
  void SetTarget(Node* target);
  Node* Target() const { return target_.Get(); }
  const Vector3& Offset() const { return offset_; }
  float Smooth() const { return smooth; }

  void Awake() override;
  void Update() override;
  void Load(const nlohmann::json& props) override;

 private:
  Weak<Node> target_;
  Vector3 offset_;
  float smooth = 1.5f;
};

}  // namespace islet
