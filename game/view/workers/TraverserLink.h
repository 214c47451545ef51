#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/nav/NavAgent.h"
#include "engine/routine/Routine.h"

namespace islet {

class Animator;

// Carries a worker over the navigation mesh's off-mesh links (the jumps between land pieces):
// the model moves in two straight segments, over the edge and down, or up and then over, at a
// speed that follows the "Speed" upgrade; at the end the worker's object takes the model's
// place and the agent walks on. Installed as its agent's link hook while enabled.
class TraverserLink : public ComponentBase<TraverserLink, Behaviour> {
 public:
  static constexpr const char* kTypeName = "TraverserLink";

  // The corner between the two segments: going down, level with the start above the far end;
  // otherwise, level with the far end above the start; in both cases 1 unit along the way
  // back toward the other end, horizontally.
  static Vector3 MidPoint(const Vector3& start, const Vector3& end);

  void OnEnable() override;
  void OnDisable() override;

  // The agent's hook: one step per frame. A link without its link object is logged and the
  // agent is left to finish it.
  Routine TraverseOffMeshLink(NavLinkCrossing crossing);

 private:
  Routine Segment(Node* model, Vector3 from, Vector3 to, float length, float speed);

  NavAgent* ai = nullptr;
  Animator* anim = nullptr;
  float rate = 0;
  Vector3 startPos, midPos, endPos;
};

}  // namespace islet
