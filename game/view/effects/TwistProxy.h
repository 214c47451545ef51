#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"

namespace islet {

class Node;

// A smooth follower at a fixed height (the links of a trailing chain): each frame the node
// springs toward the followed node's x and z at height start_Y and takes over its rotation.
// Followers further down the chain (higher index) lag more.
class TwistProxy : public ComponentBase<TwistProxy, Behaviour> {
 public:
  static constexpr const char* kTypeName = "TwistProxy";
  // Smoothing never reaches zero: a zero smoothing time would divide by zero.
  static constexpr float kMinSmoothTime = 1e-4f;

  // Follows `follow` (null stops following) with smoothTime index / 400, at height startY.
  void SetData(Node* follow, int index, float startY);
  void Update() override;

  Node* FollowTF() const { return followTF.Get(); }
  float smoothTime = 0.1f;
  Vector3 velocity;
  Vector3 angleVelocity;  // kept for templates that author it; the rotation is copied
  int index = 0;
  float start_Y = 0;

 private:
  Weak<Node> followTF;
};

}  // namespace islet
