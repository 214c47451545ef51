/*
 * Bridges the agent's off-mesh crossings with a scripted move of the visible model. While enabled
 * it lends the agent a hook, and the agent's crossing runs as a routine that waits for two Segment
 * routines in turn. During the move only the model travels; its owner node catches up at the end.
 * The segments share endPos and rate as members, so they must not overlap.
 */
#include "game/view/workers/TraverserLink.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/view/effects/TransformHelper.h"
#include "game/model/workers/WorkerPace.h"

namespace islet {

namespace {
// Seconds per unit of length at speed 1.
constexpr float kTimePerUnit = 0.2f;
}  // namespace

// The horizontal direction is zero when both ends lie on one vertical, which avoids normalizing a
// zero vector. Going down from (0,2,0) to (5,0,0) gives (4,2,0); going up from (0,0,0) to (5,2,0)
// gives (1,2,0).
Vector3 TraverserLink::MidPoint(const Vector3& start, const Vector3& end) {
  Vector3 flat{end.x - start.x, 0, end.z - start.z};
  Vector3 dir = flat.SqrMagnitude() > 0 ? flat.Normalized() : Vector3::Zero();
  if (end.y < start.y) return Vector3{end.x, start.y, end.z} - dir;
  return Vector3{start.x, end.y, start.z} + dir;
}

void TraverserLink::OnEnable() {
  ai = GetNode()->GetComponent<NavAgent>();
  anim = GetNode()->GetComponentInChildren<Animator>(true);
  if (ai) ai->SetLinkHook([this](NavLinkCrossing c) { return TraverseOffMeshLink(c); });
}

// The hook captures this, so it must not stay with the agent once the component is off.
void TraverserLink::OnDisable() {
  if (ai) ai->SetLinkHook({});
}

Routine TraverserLink::TraverseOffMeshLink(NavLinkCrossing crossing) {
  if (!crossing.link.Get()) {
    Log::Error("TraverserLink: an off-mesh link part without its link object is not handled");
    co_return;
  }
  // Read once per crossing, so both segments run at the same speed even if the upgrade changes
  // midway.
  float speed = WorkerPace::Current().LinkCrossing();
  Node* model = anim ? anim->GetNode() : GetNode();
  startPos = model->Position();
  endPos = crossing.end;
  midPos = MidPoint(startPos, endPos);
  RoutineHandle first = StartRoutine(this, Segment(model, startPos, midPos, (startPos - midPos).Magnitude(), speed));
  co_await WaitFor{first};
  RoutineHandle second = StartRoutine(this, Segment(model, midPos, endPos, (midPos - endPos).Magnitude(), speed));
  co_await WaitFor{second};
  // Position and rotation are read before the owner moves, because moving a parent carries its
  // child along. Zeroing the local transform then puts the model back on its owner without a
  // visible jump.
  if (model != GetNode()) {
    Vector3 p = model->Position();
    Quaternion r = model->Rotation();
    GetNode()->SetPosition(p);
    GetNode()->SetRotation(r);
    model->SetLocalPosition(Vector3::Zero());
    model->SetLocalRotation(Quaternion::Identity());
  }
  co_await NextFrame{};
}

// The real time is 0.2 * length / speed: a length of 5 gives a duration of 1, which takes half a
// second at speed 2. The last step clamps to 1 and lands exactly on the target; a zero length ends
// without a frame.
Routine TraverserLink::Segment(Node* model, Vector3 from, Vector3 to, float length, float speed) {
  float duration = kTimePerUnit * length;
  rate = 0;
  while (rate < duration) {
    float dt = Time::DeltaTime();
    rate += dt * speed;
    model->SetPosition(Vector3::Lerp(from, to, std::clamp(duration > 0 ? rate / duration : 1.0f, 0.0f, 1.0f)));
    // The look target takes the model's own height, so the model turns toward the far end without
    // tilting.
    TransformHelper::LookAtTarget({endPos.x, model->Position().y, endPos.z}, model, 5 * dt);
    co_await NextFrame{};
  }
}

ISLET_REGISTER_COMPONENT(TraverserLink);

}  // namespace islet
